// Sending what waits: the team register takes a batch, then the local one marks it sent.
#include "register/sync.h"

namespace quorvex::register_ {

SyncOutcome sendWaiting(LocalRegister &local, TeamRegister &team, int batch) {
    SyncOutcome outcome;
    for (;;) {
        auto waiting = local.waiting(batch);
        if (const QString *why = std::get_if<QString>(&waiting)) {
            outcome.localProblem = *why;
            break;
        }
        const QList<RecordRow> &rows = std::get<QList<RecordRow>>(waiting);
        if (rows.isEmpty())
            break;
        if (const auto why = team.send(rows)) {
            outcome.teamProblem = why;
            break;
        }
        QStringList ids;
        ids.reserve(rows.size());
        for (const RecordRow &row : rows)
            ids.append(row.id);
        // Stopped here, the batch goes again at the next sync and the team register keeps it once.
        if (const auto why = local.markSent(ids)) {
            outcome.localProblem = why;
            break;
        }
        outcome.sent += rows.size();
        if (rows.size() < batch)
            break;
    }
    if (local.isOpen()) {
        const auto left = local.waitingCount();
        if (const qint64 *count = std::get_if<qint64>(&left))
            outcome.left = *count;
    }
    return outcome;
}

} // namespace quorvex::register_
