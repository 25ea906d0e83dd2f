// A line that sends back what it is sent.
#include "protocol/echo.h"

namespace quorvex::protocol {

bool echoesFrame(const QByteArray &received, const QList<QByteArray> &frames,
                 const QList<qsizetype> &sentAt) {
    for (qsizetype i = 0; i < frames.size() && i < sentAt.size(); ++i) {
        if (!frames[i].isEmpty() && received.indexOf(frames[i], sentAt[i]) >= 0)
            return true;
    }
    return false;
}

} // namespace quorvex::protocol
