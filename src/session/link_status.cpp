// The link status line.
#include "session/link_status.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quorvex::session {

namespace {

QString heard(const std::optional<qint64> &seconds) {
    if (!seconds)
        return QCoreApplication::translate("quorvex::session::LinkStatus",
                                           "nothing heard from the unit yet");
    if (*seconds < 60)
        return QCoreApplication::translate("quorvex::session::LinkStatus", "unit heard %1 s ago")
            .arg(*seconds);
    if (*seconds < 3600)
        return QCoreApplication::translate("quorvex::session::LinkStatus", "unit heard %1 min ago")
            .arg(*seconds / 60);
    return QCoreApplication::translate("quorvex::session::LinkStatus", "unit heard %1 h ago")
        .arg(*seconds / 3600);
}

} // namespace

QString statusText(const LinkStatus &status) {
    using State = LinkStatus::State;
    QString text;
    const bool open = status.state == State::Open || status.state == State::Reopened;
    if (!status.notice.isEmpty()) {
        text = status.notice;
    } else if (open && status.noReply) {
        text = QCoreApplication::translate("quorvex::session::LinkStatus",
                                           "No reply from the unit on %1")
                   .arg(status.port);
    } else {
        switch (status.state) {
        case State::NoPort:
            text = QCoreApplication::translate("quorvex::session::LinkStatus", "No port open");
            break;
        case State::Open:
            text = QCoreApplication::translate("quorvex::session::LinkStatus", "%1: open, %2")
                       .arg(status.port, heard(status.heardSecondsAgo));
            break;
        case State::Reopened:
            text = QCoreApplication::translate("quorvex::session::LinkStatus", "%1: reopened, %2")
                       .arg(status.port, heard(status.heardSecondsAgo));
            break;
        case State::Failed:
            text = QCoreApplication::translate("quorvex::session::LinkStatus",
                                               "%1: could not be opened")
                       .arg(status.port);
            break;
        case State::Lost:
            text =
                status.reopensItself
                    ? QCoreApplication::translate("quorvex::session::LinkStatus",
                                                  "%1: lost, waiting for it to come back")
                          .arg(status.port)
                    : QCoreApplication::translate("quorvex::session::LinkStatus",
                                                  "%1: lost; press Connect twice to open it again")
                          .arg(status.port);
            break;
        case State::Closed:
            text = QCoreApplication::translate("quorvex::session::LinkStatus", "%1: closed")
                       .arg(status.port);
            break;
        }
    }
    if (!status.logFile.isEmpty())
        text += QCoreApplication::translate("quorvex::session::LinkStatus", " · logging to %1")
                    .arg(QFileInfo(status.logFile).fileName());
    else if (!status.logFailure.isEmpty())
        text += QCoreApplication::translate("quorvex::session::LinkStatus",
                                            " · the session log stopped: %1")
                    .arg(status.logFailure);
    return text;
}

} // namespace quorvex::session
