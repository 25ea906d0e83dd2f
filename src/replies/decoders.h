// Decoders of the three parameter replies: each turns a reply into its ordered field writes.
#pragma once

#include "form/control.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace quorvex::replies {

// One write into the window: a text field gets its whole text (wire bytes), a list its item index.
struct FieldWrite {
    form::Control control;
    std::variant<QByteArray, int> value;
    bool operator==(const FieldWrite &) const = default;
};

struct Decoded {
    QList<FieldWrite> writes;
    std::optional<QString> error; // "'%s' is not a valid integer value"; the writes before it stand
    bool operator==(const Decoded &) const = default;
};

// Whether the reply holds any of the block markers of that parameter reply (1 to 3): "F1", "F2",
// "C1".."C4"; "VL", "A1", "A2", "K1"; "K2".."K8", "OTY". A reply without any is no parameter reply
// at all (the unit refused the frame, or something else answered).
bool holdsParameterMarkers(int parameter, const QByteArray &reply);

Decoded decodeParameter1(const QByteArray &reply);
Decoded decodeParameter2(const QByteArray &reply);
Decoded decodeParameter3(const QByteArray &reply);
// The one choice of decoder: the reply to PARAMETER1 .. 3; any other number decodes nothing.
Decoded decodeParameter(int parameter, const QByteArray &reply);

// The decoder that Timer2 runs is chosen by ReadStep: AwaitingParameter1 to AwaitingParameter3
// (13, 12, 11); any other step decodes nothing.
Decoded decodeForStep(int readStep, const QByteArray &reply);

// What a parameter reply starts with: "SN:", "VL:", "K2:".
QByteArray parameterHead(int parameter);

// Whether a parameter reply is whole: it starts with its head, and every block and position its
// decoder reads is there and converts. Read over the same layout as the decoders.
struct Wholeness {
    enum class Verdict {
        Whole, // length: the bytes from the head that the decoder reads; the rest is no part of it
        Short, // a block or a position is not there (yet): more bytes may make it whole
        Bad,   // every position is there, but a value does not convert: no byte more mends it
    };
    Verdict verdict = Verdict::Short;
    qsizetype length = 0;
    QString missing; // "no C4 block", "cut short in the OTY block", "'x5' in the F1 block ..."
    QString missingInEnglish; // the same in English, for where it is data (a batch report)
    bool whole() const { return verdict == Verdict::Whole; }
};
Wholeness checkParameterReply(int parameter, const QByteArray &reply);

} // namespace quorvex::replies
