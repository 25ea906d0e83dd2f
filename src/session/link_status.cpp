// The link status line.
#include "session/link_status.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quorvex::session {

namespace {

// The words of the link status line.
class LinkStatusTexts {
    // The string given here, not the class's own name, is the context tr() looks translations up
    // by; change it and these texts lose their translations.
    Q_DECLARE_TR_FUNCTIONS(quorvex::session::LinkStatus)
};

} // namespace

namespace {

// The age is cut to whole units by integer division, not rounded: 59 gives "59 s", 60 and 119 both
// give "1 min", 3599 gives "59 min" and 7199 gives "1 h". Hours are the largest unit, so two days
// read as "48 h".
QString heard(const std::optional<qint64> &seconds) {
    if (!seconds)
        return LinkStatusTexts::tr("nothing heard from the unit yet");
    if (*seconds < 60)
        return LinkStatusTexts::tr("unit heard %1 s ago").arg(*seconds);
    if (*seconds < 3600)
        return LinkStatusTexts::tr("unit heard %1 min ago").arg(*seconds / 60);
    return LinkStatusTexts::tr("unit heard %1 h ago").arg(*seconds / 3600);
}

} // namespace

namespace {

// The port's state, whole: "COM1: open, unit heard 5 s ago".
QString stateText(const LinkStatus &status) {
    using State = LinkStatus::State;
    const bool open = status.state == State::Open || status.state == State::Reopened;
    // Tested before the switch, so a missed reply takes the place of the age of the last message.
    // It counts only while the port is open: on a lost, failed or closed port a noReply still set
    // is passed over.
    if (open && status.noReply)
        return LinkStatusTexts::tr("No reply from the unit on %1")
            .arg(status.port);
    switch (status.state) {
    case State::NoPort:
        break;
    case State::Open:
        // Both values go in with one arg() call, which fills the places in a single pass, so a
        // "%2" inside the operator's port name stays as it is.
        return LinkStatusTexts::tr("%1: open, %2")
            .arg(status.port, heard(status.heardSecondsAgo));
    case State::Reopened:
        return LinkStatusTexts::tr("%1: reopened, %2")
            .arg(status.port, heard(status.heardSecondsAgo));
    case State::Failed:
        // Connected without a port: the next Connect only resets, the one after it opens.
        return LinkStatusTexts::tr("%1: could not be opened; press Connect twice to try "
                                           "again")
            .arg(status.port);
    case State::Lost:
        return status.reopensItself
                   ? LinkStatusTexts::tr("%1: lost, waiting for it to come back")
                         .arg(status.port)
                   : LinkStatusTexts::tr("%1: lost; press Connect twice to open it again")
                         .arg(status.port);
    case State::Closed:
        return LinkStatusTexts::tr("%1: closed")
            .arg(status.port);
    }
    return LinkStatusTexts::tr("No port open");
}

// The port's state in a few words, before a run's result.
QString shortStateText(const LinkStatus &status) {
    using State = LinkStatus::State;
    const bool open = status.state == State::Open || status.state == State::Reopened;
    // The same test in the same place as in stateText(); keep the two in step, or the line changes
    // its verdict when a notice appears.
    if (open && status.noReply)
        return LinkStatusTexts::tr("%1: no reply")
            .arg(status.port);
    switch (status.state) {
    case State::NoPort:
        break;
    case State::Open:
        return LinkStatusTexts::tr("%1: open")
            .arg(status.port);
    case State::Reopened:
        return LinkStatusTexts::tr("%1: reopened")
            .arg(status.port);
    case State::Failed:
        return LinkStatusTexts::tr("%1: could not be opened")
            .arg(status.port);
    case State::Lost:
        return LinkStatusTexts::tr("%1: lost")
            .arg(status.port);
    case State::Closed:
        return LinkStatusTexts::tr("%1: closed")
            .arg(status.port);
    }
    return LinkStatusTexts::tr("No port open");
}

} // namespace

QString statusText(const LinkStatus &status) {
    // The port's state first: a result never hides that the port was lost, reopened or closed.
    QString text = status.notice.isEmpty()
                       ? stateText(status)
                       : LinkStatusTexts::tr("%1 · %2")
                             .arg(shortStateText(status), status.notice);
    // A set logFile wins over logFailure, and only the file's name is shown, not its path. With
    // COM1 open, the notice "3 settings differ." and the log "/tmp/session.log", the line is
    // "COM1: open · 3 settings differ. · logging to session.log".
    if (!status.logFile.isEmpty())
        text += LinkStatusTexts::tr(" · logging to %1").arg(QFileInfo(status.logFile).fileName());
    else if (!status.logFailure.isEmpty())
        text += LinkStatusTexts::tr(" · the session log stopped: %1").arg(status.logFailure);
    return text;
}

} // namespace quorvex::session
