// The link to the unit kept open: the port opened for the operator and reopened after a loss
// while it is wanted, the port's identity, the status line's facts (state, when the unit was last
// heard, no reply to the last frame), the replug watcher and the session log. Widget-free: it
// reports through signals, and the session words nothing here.
#pragma once

#include "serial/port_watcher.h"
#include "session/clock.h"
#include "session/link_status.h"
#include "session/pacing.h"
#include "session/problem.h"
#include "session/session_log.h"
#include <QObject>
#include <optional>

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::session {

class LinkKeeper : public QObject {
    Q_OBJECT
public:
    LinkKeeper(serial::SerialLink &link, Clock &clock, QObject *parent = nullptr);

    void setPacing(const Pacing &pacing);

    // The operator's open: the port is reopened after a loss while it is wanted, until close().
    // The failure, when the port does not open.
    std::optional<OpenFailed> open(const QString &portName);
    void close();
    bool isOpen() const;
    LinkStatus status() const;
    const QString &notice() const { return m_status.notice; }
    void setNotice(const QString &text);

    // The session log; the reason when the file cannot be written.
    std::optional<QString> startLog(const QString &path, SessionLog::Mode mode);
    void stopLog();
    const SessionLog &log() const { return m_log; }

    // Writes a whole frame and logs it with the access password masked; false when the port is
    // closed. The unit has until the reply notice to answer.
    bool write(const QByteArray &frame, const QByteArray &accessPassword);
    // A chunk from the unit: logged, heard, then received().
    void heard(const QByteArray &chunk);

signals:
    // A chunk from the unit, logged and heard.
    void received(const QByteArray &chunk);
    // The device went away or the line hung up; the status says so already.
    void lost(const QString &portName);
    void statusChanged();

private:
    void portLost(const QString &portName);
    // The replug watcher's looks, on the clock's PortCheck timer.
    bool watch();
    void stopWatching();
    void lookForPort();
    void reopen();
    void noReply();
    void logged(bool written);

    serial::SerialLink &m_link;
    Clock &m_clock;
    LinkStatus m_status;
    bool m_wanted = false;             // the operator opened the port and has not closed it
    serial::PortIdentity m_opened;     // what proves that a device back behind the port is the same
    std::optional<qint64> m_lastHeard; // the clock's time of the last chunk on this port
    serial::PortWatcher m_watcher;
    SessionLog m_log;
    Timer *m_replyNotice = nullptr;
    Timer *m_statusTimer = nullptr;
    Timer *m_portCheck = nullptr;
};

} // namespace quorvex::session
