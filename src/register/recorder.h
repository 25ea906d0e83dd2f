// What a front end calls at the end of a run: the run's record goes into this computer's
// register first, then, with whatever waits there, into the team's. Recording never fails a run:
// each problem is said once, and the run goes on.
#pragma once

#include "protocol/masking.h"
#include "register/local_register.h"
#include "register/record.h"
#include "register/team_register.h"
#include <QString>
#include <functional>
#include <memory>

namespace quorvex::register_ {

struct RecorderOptions {
    bool on = true;    // --no-register: nothing is recorded
    QString localPath; // empty: LocalRegister::defaultPath()
    QString teamUrl;   // empty: no team register (see teamRegisterUrl())
    std::chrono::milliseconds teamTime = TeamRegister::ConnectTimeout;
    std::function<void(const QString &message)> say; // a problem, in the operator's language
};

class Recorder {
public:
    explicit Recorder(RecorderOptions options);
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    // Records the run. The detail is masked with the run's secrets (the access password and every
    // new unit password it sent); the settings never hold them. A record without a station takes
    // the one its settings read. true when the local register took it.
    bool record(Record record, const protocol::Secrets &secrets = {});

    // What was said, in order (for a front end that shows it later too).
    const QStringList &said() const { return m_said; }

private:
    void say(const QString &message);
    bool ensureLocal();
    bool ensureTeam();
    void sendToTeam(const RecordRow *unrecorded);

    RecorderOptions m_options;
    LocalRegister m_local;
    TeamRegister m_team;
    bool m_localTried = false;
    bool m_localBroken = false;
    bool m_teamTried = false;
    bool m_teamGivenUp = false;
    std::optional<TeamAddress> m_address;
    QStringList m_said;
};

} // namespace quorvex::register_
