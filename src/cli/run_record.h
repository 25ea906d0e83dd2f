// What each unit's run of read, apply and verify leaves in the register of units: one record as
// the unit ends, its problems said once a process.
#pragma once

#include "cli/batch_report.h"
#include "cli/command_line.h"
#include "profile/profile.h"
#include "protocol/masking.h"
#include "register/record.h"
#include <QString>
#include <memory>
#include <optional>

namespace quorvex::register_ {
class Recorder;
}

namespace quorvex::cli {

// A unit's run as it ended.
struct UnitRecord {
    QString port;
    QString adaptor;      // the stable name, when a batch's plan knows it
    QString serialNumber; // likewise
    QString station;      // the station a batch wants, or "" (then the one read)
    UnitResult result = UnitResult::Failed;
    QString detail; // the closing line's words as written
    std::optional<profile::Profile> settingsRead;
    std::optional<profile::Profile> settingsSent;
    QList<register_::Difference> differences;
};

class RunRecorder {
public:
    // Records the runs of the command (read, apply, verify; nothing for the others or with
    // --no-register), to this computer's register and the team's (--register URL or
    // $QUORVEX_REGISTER).
    explicit RunRecorder(const Invocation &invocation);
    ~RunRecorder();
    RunRecorder(const RunRecorder &) = delete;
    RunRecorder &operator=(const RunRecorder &) = delete;

    void record(const UnitRecord &unit, const protocol::Secrets &secrets);

private:
    QString m_run;
    std::unique_ptr<register_::Recorder> m_recorder;
};

} // namespace quorvex::cli
