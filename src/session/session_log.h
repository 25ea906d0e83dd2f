// The session log the operator asks for: every frame sent (access password masked) and every chunk
// received, each with a timestamp and its direction, one line each, written as it happens.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace quorvex::session {

class SessionLog {
public:
    // Starts a log in the file (appended to when it exists); the reason when it cannot.
    std::optional<QString> start(const QString &path);
    void stop();
    bool isOn() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }

    // A frame as it went out; the access password it carries shows as ****.
    void sent(const QByteArray &frame, const QByteArray &accessPassword);
    // A chunk as it came in.
    void received(const QByteArray &chunk);

    // One logged line's bytes: printable ASCII as it is, anything else as \xNN (so is '\').
    static QByteArray escaped(const QByteArray &bytes);

private:
    void line(const char *direction, const QByteArray &bytes);
    QFile m_file;
};

} // namespace quorvex::session
