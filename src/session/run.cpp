// The names and the progress of the session's runs.
#include "session/run.h"
#include <QCoreApplication>

namespace quorvex::session {

QString runName(RunKind run) {
    switch (run) {
    case RunKind::None:
        break;
    case RunKind::ReadBack:
        return QCoreApplication::translate("quorvex::session::Run", "Read parameter");
    case RunKind::SendAll:
        return QCoreApplication::translate("quorvex::session::Run", "Send all");
    case RunKind::ReadUnit:
        return QCoreApplication::translate("quorvex::session::Run", "Compare with unit");
    }
    return {};
}

Progress readProgress(RunKind run, int sent, int total, const QByteArray &request) {
    const QString name = QString::fromLatin1(request);
    Progress progress;
    progress.run = run;
    progress.text =
        sent <= total
            ? QCoreApplication::translate("quorvex::session::Run", "Reading %1 of %2: %3")
                  .arg(sent)
                  .arg(total)
                  .arg(name)
            : QCoreApplication::translate("quorvex::session::Run", "Reading, last try: %1")
                  .arg(name);
    progress.done = qMin(sent, total);
    progress.total = total;
    progress.at = name;
    return progress;
}

} // namespace quorvex::session
