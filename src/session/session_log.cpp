// The session log.
#include "session/session_log.h"

#include <QDateTime>

namespace quorvex::session {

std::optional<QString> SessionLog::start(const QString &path) {
    stop();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return QStringLiteral("The session log %1 cannot be written: %2")
            .arg(path, m_file.errorString());
    line("--", "log started");
    return std::nullopt;
}

void SessionLog::stop() {
    if (!m_file.isOpen())
        return;
    line("--", "log stopped");
    m_file.close();
}

void SessionLog::sent(const QByteArray &frame, const QByteArray &accessPassword) {
    if (!isOn())
        return;
    // Every frame starts "PWD:" + access password + ",": that part never reaches the file.
    const QByteArray head = "PWD:" + accessPassword + ",";
    line("->", frame.startsWith(head) ? "PWD:****," + frame.mid(head.size()) : frame);
}

void SessionLog::received(const QByteArray &chunk) {
    if (isOn())
        line("<-", chunk);
}

QByteArray SessionLog::escaped(const QByteArray &bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out;
}

void SessionLog::line(const char *direction, const QByteArray &bytes) {
    const QByteArray stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1();
    m_file.write(stamp + ' ' + direction + ' ' + escaped(bytes) + '\n');
    m_file.flush(); // a line is in the file as soon as it happened
}

} // namespace quorvex::session
