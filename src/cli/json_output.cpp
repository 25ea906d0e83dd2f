// quorvex --json: results and errors as JSON documents.
#include "cli/json_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvex::cli {

QByteArray profileJson(const profile::Profile &profile) {
    QJsonObject object;
    // A setting the profile does not hold is left out altogether, not written as null, so a script
    // tests for the key. QJsonObject sorts its keys, so the order of settings() does not show in
    // the output.
    for (const profile::Setting &setting : profile::settings()) {
        if (const std::optional<profile::Value> value = profile.value(setting))
            object.insert(setting.key, profile::valueText(setting, *value));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QByteArray differencesJson(const QList<profile::Difference> &differences,
                           const QStringList &notCompared) {
    // Both keys are written even when their lists are empty: a unit that matches gives
    // "differences": [], not a missing key.
    QJsonArray list;
    for (const profile::Difference &difference : differences) {
        list.append(QJsonObject{{QStringLiteral("key"), difference.key},
                                {QStringLiteral("profile"), difference.wantedText},
                                {QStringLiteral("unit"), difference.unitText}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("differences"), list},
                                     {QStringLiteral("notCompared"),
                                      QJsonArray::fromStringList(notCompared)}})
        .toJson(QJsonDocument::Indented);
}

// The code repeats the process's exit status; a usage error reported from main, for instance,
// carries "code": 2.
QByteArray errorJson(int code, const QString &message) {
    const QJsonObject error{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}})
        .toJson(QJsonDocument::Indented);
}

} // namespace quorvex::cli
