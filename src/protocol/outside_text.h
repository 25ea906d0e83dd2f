// The text of a file that comes from outside the program: UTF-8 as our own files are written, or
// GBK as a Chinese desktop's editors and spreadsheets save "ANSI" text.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quorvex::protocol {

struct OutsideText {
    QString text;
    bool readAsGbk = false; // the bytes were no UTF-8 but whole GBK
};

// The bytes as text, without a leading UTF-8 byte-order mark: UTF-8 when they are valid UTF-8,
// else GBK when every byte decodes as GBK; nothing when they are neither.
std::optional<OutsideText> decodeOutsideText(const QByteArray &bytes);

} // namespace quorvex::protocol
