// What waits in the local register goes to the team's, a batch a transaction, each record marked
// sent once the team register has it: a stop at any moment sends nothing twice.
#pragma once

#include "register/local_register.h"
#include "register/team_register.h"
#include <optional>

namespace quorvex::register_ {

struct SyncOutcome {
    qint64 sent = 0;
    qint64 left = 0;                     // still waiting
    std::optional<QString> localProblem; // the local register could not be read or marked
    std::optional<QString> teamProblem;  // the team register refused: the server's words
};

// Sends every waiting record, oldest first, batch records a transaction.
SyncOutcome sendWaiting(LocalRegister &local, TeamRegister &team, int batch = 500);

} // namespace quorvex::register_
