// The link status line: the port, its state, when the unit last sent anything, and whether the
// session is being logged.
#pragma once

#include <QString>
#include <optional>

namespace quorvex::session {

struct LinkStatus {
    enum class State { NoPort, Open, Failed, Lost, Reopened, Closed };
    State state = State::NoPort;
    QString port;                          // the name the operator gave the port
    std::optional<qint64> heardSecondsAgo; // since the unit last sent anything on this port
    bool noReply = false;                  // the last frame got no reply in time
    QString logFile;                       // the session log's file, "" when not logging
    // How the last run went (Send all, a comparison), until the next frame or until the port
    // changes or closes.
    QString notice;
    bool reopensItself = true; // a lost port is reopened when the same device is back
    QString logFailure;        // why the session log stopped by itself ("session.log: ..."), or ""
};

// One line, the port's state first, then the last run's result: "/dev/ttyUSB0: open, unit heard
// 5 s ago", "No reply from the unit on COM1", "COM1: open · 3 settings differ.",
// "... · logging to session.log".
QString statusText(const LinkStatus &status);

} // namespace quorvex::session
