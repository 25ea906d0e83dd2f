// The link status line.
#include "session/link_status.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quorvex::session {

namespace {

// The words of the link status line.
class LinkStatusTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::session::LinkStatus)
};

} // namespace

namespace {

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

QString statusText(const LinkStatus &status) {
    using State = LinkStatus::State;
    QString text;
    const bool open = status.state == State::Open || status.state == State::Reopened;
    if (!status.notice.isEmpty()) {
        text = status.notice;
    } else if (open && status.noReply) {
        text = LinkStatusTexts::tr("No reply from the unit on %1").arg(status.port);
    } else {
        switch (status.state) {
        case State::NoPort:
            text = LinkStatusTexts::tr("No port open");
            break;
        case State::Open:
            text =
                LinkStatusTexts::tr("%1: open, %2").arg(status.port, heard(status.heardSecondsAgo));
            break;
        case State::Reopened:
            text = LinkStatusTexts::tr("%1: reopened, %2")
                       .arg(status.port, heard(status.heardSecondsAgo));
            break;
        case State::Failed:
            text = LinkStatusTexts::tr("%1: could not be opened").arg(status.port);
            break;
        case State::Lost:
            text =
                status.reopensItself
                    ? LinkStatusTexts::tr("%1: lost, waiting for it to come back").arg(status.port)
                    : LinkStatusTexts::tr("%1: lost; press Connect twice to open it again")
                          .arg(status.port);
            break;
        case State::Closed:
            text = LinkStatusTexts::tr("%1: closed").arg(status.port);
            break;
        }
    }
    if (!status.logFile.isEmpty())
        text += LinkStatusTexts::tr(" · logging to %1").arg(QFileInfo(status.logFile).fileName());
    else if (!status.logFailure.isEmpty())
        text += LinkStatusTexts::tr(" · the session log stopped: %1").arg(status.logFailure);
    return text;
}

} // namespace quorvex::session
