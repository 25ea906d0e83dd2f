// "Send all": the commands of a profile.
#include "profile/send_all.h"

namespace quorvex::profile {

QList<NamedCommand> commandsFor(const Profile &, std::optional<QDateTime>) {
    return {};
}
QString clockText(const QDateTime &time) {
    return time.toLocalTime().toString(QStringLiteral("yyMMddHHmm"));
}

} // namespace quorvex::profile
