// quorvex --json: results and errors as JSON documents, one on stdout per run, for scripts.
#pragma once

#include "profile/compare.h"
#include "profile/profile.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvex::cli {

// read: {"station": "017", "controlCentre1.uploadPeriod": "2hour", ...}: every setting the
// profile holds, by its key, lists by their item text, as a profile file writes them.
QByteArray profileJson(const profile::Profile &profile);

// verify: {"differences": [{"key": ..., "profile": ..., "unit": ...}], "notCompared": [keys]}.
QByteArray differencesJson(const QList<profile::Difference> &differences,
                           const QStringList &notCompared);

// Any error: {"error": {"code": exit status, "message": what stderr says}}.
QByteArray errorJson(int code, const QString &message);

} // namespace quorvex::cli
