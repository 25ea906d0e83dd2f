// The read of a unit's settings at the unit's own pace, without timers: each request as soon as
// the reply before it is whole, every setting only from a whole reply to its own request. The
// caller writes the requests, runs the one reply timer and hands in the chunks.
#pragma once

#include "profile/profile.h"
#include "profile/send_all_sequencer.h"
#include "protocol/command.h"
#include "protocol/echo.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quorvex::profile {

// Why a read of the unit ended before its end.
struct UnitReadFailure {
    enum class Kind {
        NoAnswer,   // nothing came for a parameter request in its time
        Refused,    // the unit answered a parameter request with something else ("ERROR")
        Incomplete, // a parameter reply was not whole in its time: missing says what it lacked
        Echo,       // the line sent back a frame we sent
        Stopped,    // the operator stopped it, or the port went away
    };
    Kind kind = Kind::NoAnswer;
    int parameter = 0;        // 1 to 3 for a parameter request
    QByteArray request;       // "PARAMETER1"
    QByteArray reply;         // what came (Refused)
    QString missing;          // "no C4 block" (Incomplete)
    QString missingInEnglish; // the same in English, for where it is data (a batch report)
    bool operator==(const UnitReadFailure &) const = default;
};

// A parameter reply whose every position is there but a value does not convert: no setting is
// taken from it, the read goes on.
struct UnitReadConversion {
    int parameter = 1;
    QString text; // the decoder's "'1x' is not a valid integer value"
    bool operator==(const UnitReadConversion &) const = default;
};

struct UnitReadResult {
    Profile profile = startProfile(); // the settings of the whole replies over the start values
    std::optional<UnitReadFailure> failure;
    QList<UnitReadConversion> conversionErrors;
    // The alarm sources whose text the unit sent but not whole (cut, repeated unlike itself, run
    // into another reply, ending inside a character): their texts stay unknown.
    QList<int> textsNotWhole;
};

struct UnitReadEffects {
    std::optional<protocol::Command> send;        // write this request now
    TimerCall replyTimer = TimerCall::None;       // the request's own time to be answered whole
    std::optional<UnitReadConversion> conversion; // told as it happens
    std::optional<UnitReadResult> finished;       // the read is over
    bool progressed = false;                      // another request went out
};

class UnitReadSequencer {
public:
    // The most bytes a read keeps: many times a whole read's, so a flood cannot grow it.
    static constexpr qsizetype MaxStream = protocol::EchoDetector::MaxBytes;
    // A text is read twice in a row, and twice more when the two do not agree.
    static constexpr int MaxTextReads = 4;

    // The frames' access password is needed to know our own frames coming back. With onlyTexts
    // the read asks for the alarm texts of those sources alone, in that order, and its profile
    // holds nothing else (no start values); an empty list finishes at once.
    UnitReadEffects start(const QByteArray &accessPassword,
                          const std::optional<QList<int>> &onlyTexts = std::nullopt);
    UnitReadEffects received(const QByteArray &chunk);
    // The reply timer ran out. It starts once with each request and no byte restarts it, so the
    // whole read takes at most total() reply timeouts, whatever the unit sends.
    UnitReadEffects timedOut();
    UnitReadEffects stop(); // the operator's Stop, or the port went away

    bool running() const { return m_running; }
    int current() const { return m_step + 1; } // 1-based number of the request in flight
    int total() const { return int(m_steps.size()); }
    QByteArray currentRequest() const;

private:
    struct Step {
        protocol::Command request;
        int parameter = 0; // 1 to 3 for a parameter request
        int source = -1;   // the alarm source of a text request
        QByteArray head;   // what the unit's answer starts with
        bool fence = false;
        int read = 0; // a text request: its source's first to fourth read
    };
    struct TextSpan {
        qsizetype from = -1; // after its marker; -1: no marker came
        qsizetype to = -1;   // where the next reply starts; -1: not known
    };

    UnitReadEffects sendStep();
    UnitReadEffects advance();
    UnitReadEffects judgeParameter(bool timedOut);
    UnitReadEffects judgeText(bool timedOut);
    UnitReadFailure failure(UnitReadFailure::Kind kind, const QByteArray &reply = {}) const;
    UnitReadEffects fail(UnitReadFailure why);
    UnitReadEffects finish();
    void takeText(int source);
    static Step textStep(int source, int read);
    static Step fenceStep();
    // The span of a read of a text has closed (or cannot): when its first two reads do not
    // agree, two more reads of it go before the fence.
    void askAgainIfUnlike(int closed);
    bool isRead(qsizetype step, int source) const;
    std::optional<QByteArray> readText(qsizetype step) const;
    // The text two whole reads of the source in a row (its first and second, or third and fourth)
    // hold alike; came: a reply to one of its reads came.
    std::optional<QByteArray> agreedText(int source, bool *came) const;

    QList<Step> m_steps;
    int m_step = 0;
    bool m_running = false;
    protocol::EchoDetector m_line; // each request's frame, and every byte the unit sent since
    qsizetype m_replyEnd = 0;      // the end of the last reply taken: nothing before it is new
    QList<TextSpan> m_texts;       // by step
    QByteArray m_accessPassword;
    UnitReadResult m_result;
};

} // namespace quorvex::profile
