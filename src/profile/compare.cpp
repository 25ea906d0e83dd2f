// Comparing a profile with a unit's: lists by their item texts, so "2hour" reads as the window
// shows it.
#include "profile/compare.h"

#include "replies/reply_layout.h"
#include <QCoreApplication>
#include <algorithm>

namespace quorvex::profile {

namespace {

// Fields the unit reports at a fixed width, padded with zeros, as the reply layout gives them:
// the station (001), the supply threshold (0009), the relay delays (0005) and the analog
// channels' values (5.000).
bool fixedWidthNumber(const Setting &setting) {
    return setting.kind == SettingKind::Text && replies::layout::fixedWidth(setting.control) > 0;
}

// A plain decimal number written without its padding ("0009" 9, "5.000" 5, "0.50" 0.5), or
// nothing when the text is no plain decimal number.
std::optional<QString> plainNumber(const QString &text) {
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const auto digits = [](const QString &part) {
        return std::all_of(part.begin(), part.end(),
                           [](QChar c) { return c.isDigit() && c < u'\x80'; });
    };
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!digits(whole) || !digits(fraction) || fraction.contains(u'.'))
        return std::nullopt;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    return fraction.isEmpty() ? whole : whole + u'.' + fraction;
}

} // namespace

bool sameValue(const Setting &setting, const Value &wanted, const Value &unit) {
    if (wanted == unit)
        return true;
    if (!fixedWidthNumber(setting))
        return false;
    const auto *a = std::get_if<QString>(&wanted);
    const auto *b = std::get_if<QString>(&unit);
    if (!a || !b)
        return false;
    const std::optional<QString> left = plainNumber(*a);
    return left && left == plainNumber(*b);
}

QList<Difference> compare(const Profile &wanted, const Profile &unit) {
    QList<Difference> differences;
    for (const Setting &setting : settings()) {
        const std::optional<Value> want = wanted.value(setting);
        if (!want)
            continue;
        const std::optional<Value> has = unit.value(setting);
        if (has && sameValue(setting, *want, *has))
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
    const QString text =
        known == 0 ? QCoreApplication::translate("quorvex::profile::Compare", "No setting differs")
        : known == 1
            ? QCoreApplication::translate("quorvex::profile::Compare", "1 setting differs")
            : QCoreApplication::translate("quorvex::profile::Compare", "%1 settings differ")
                  .arg(known);
    const QString notRead =
        unknown == 1  ? QCoreApplication::translate("quorvex::profile::Compare",
                                                    "; 1 was not read from the unit")
        : unknown > 1 ? QCoreApplication::translate("quorvex::profile::Compare",
                                                    "; %1 were not read from the unit")
                            .arg(unknown)
                      : QString();
    // The settings that differ, then those not read: one sentence.
    return QCoreApplication::translate("quorvex::profile::Compare", "%1%2.").arg(text, notRead);
}

} // namespace quorvex::profile
