// Comparing a profile with a unit's.
#include "profile/compare.h"

namespace quorvex::profile {

QList<Difference> compare(const Profile &, const Profile &) {
    return {};
}
QString differenceSummary(const QList<Difference> &) {
    return {};
}

} // namespace quorvex::profile
