// The names and the progress of the session's runs.
#include "session/run.h"
#include <QCoreApplication>

namespace quorvex::session {

// RunKind::None leaves the switch and gives an empty name.
QString runName(RunKind run) {
    switch (run) {
    case RunKind::None:
        break;
    case RunKind::ReadBack:
        return Run::tr("Read parameter");
    case RunKind::SendAll:
        return Run::tr("Send all");
    case RunKind::ReadUnit:
        return Run::tr("Compare with unit");
    }
    return {};
}

// The count may pass the total: sent 15 of 14 gives the "last try" text, and done is held at 14 so
// that it does not exceed total.
Progress readProgress(RunKind run, int sent, int total, const QByteArray &request) {
    const QString name = QString::fromLatin1(request);
    Progress progress;
    progress.run = run;
    // The name goes in last, so a "%1" in it would not be filled by a later arg().
    progress.text = sent <= total ? Run::tr("Reading %1 of %2: %3").arg(sent).arg(total).arg(name)
                                  : Run::tr("Reading, last try: %1").arg(name);
    progress.done = qMin(sent, total);
    progress.total = total;
    progress.at = name;
    return progress;
}

} // namespace quorvex::session

#include "moc_run.cpp"
