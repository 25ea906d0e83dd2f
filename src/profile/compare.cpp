// Comparing a profile with a unit's: lists by their item texts, so "2hour" reads as the window
// shows it.
#include "profile/compare.h"

#include <algorithm>

namespace quorvex::profile {

QList<Difference> compare(const Profile &wanted, const Profile &unit) {
    QList<Difference> differences;
    for (const Setting &setting : settings()) {
        const std::optional<Value> want = wanted.value(setting);
        if (!want)
            continue;
        const std::optional<Value> has = unit.value(setting);
        if (has == want)
            continue;
        Difference difference{setting.key, setting.control, valueText(setting, *want), {}, false};
        if (has) {
            difference.unitText = valueText(setting, *has);
            difference.unitKnown = true;
        }
        differences.append(difference);
    }
    return differences;
}

QString differenceSummary(const QList<Difference> &differences) {
    const auto known = std::count_if(differences.begin(), differences.end(),
                                     [](const Difference &d) { return d.unitKnown; });
    const qsizetype unknown = differences.size() - known;
    QString text = known == 0   ? QStringLiteral("No setting differs")
                   : known == 1 ? QStringLiteral("1 setting differs")
                                : QStringLiteral("%1 settings differ").arg(known);
    if (unknown == 1)
        text += QStringLiteral("; 1 was not read from the unit");
    else if (unknown > 1)
        text += QStringLiteral("; %1 were not read from the unit").arg(unknown);
    return text + u'.';
}

} // namespace quorvex::profile
