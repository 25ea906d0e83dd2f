// The recorder: local first, the team register once a process, every problem said once.
#include "register/recorder.h"

#include "profile/setting_table.h"
#include "register/sync.h"
#include <QCoreApplication>
#include <QDir>

namespace quorvex::register_ {

namespace {

// The texts of recording a run (the register's context).
class RecorderTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::register_::Register)
};

} // namespace

namespace {} // namespace

// Opens nothing yet: the registers are opened when the first run is recorded, so a recorder that
// is never used touches neither disk nor network.
Recorder::Recorder(RecorderOptions options) : m_options(std::move(options)) {
    if (m_options.localPath.isEmpty())
        m_options.localPath = LocalRegister::defaultPath();
}

Recorder::~Recorder() = default;

// Messages are compared by their whole text, so the same failure for another reason is said again.
// A message counts as said even when no one listens.
void Recorder::say(const QString &message) {
    if (m_said.contains(message))
        return;
    m_said.append(message);
    if (m_options.say)
        m_options.say(message);
}

// Opens the local register at most once. A failed opening, or a register found closed after it had
// been open, sets m_localBroken, and from then on every call returns false at once.
bool Recorder::ensureLocal() {
    if (m_localBroken)
        return false;
    if (m_local.isOpen())
        return true;
    if (m_localTried) {
        // It was open and broke in a write: said there.
        m_localBroken = true;
        return false;
    }
    m_localTried = true;
    if (const auto why = m_local.open(m_options.localPath)) {
        m_localBroken = true;
        say(RecorderTexts::tr("The register %1 is not used: %2. The runs go on unrecorded.")
                .arg(QDir::toNativeSeparators(m_options.localPath), *why));
        return false;
    }
    return true;
}

// Tries the team register once in the recorder's life, so a server that does not answer costs its
// waiting time once and not for each run. A connection found closed later is not opened again.
bool Recorder::ensureTeam() {
    if (m_teamGivenUp || m_options.teamUrl.isEmpty())
        return false;
    if (m_team.isOpen())
        return true;
    if (m_teamTried)
        return false;
    m_teamTried = true;
    const auto parsed = parseTeamUrl(m_options.teamUrl);
    if (const QString *why = std::get_if<QString>(&parsed)) {
        m_teamGivenUp = true;
        say(RecorderTexts::tr("The team register is not used: %1.").arg(*why));
        return false;
    }
    // Kept for the messages here and in sendToTeam(), which may dereference it because
    // ensureTeam() returns true only after it was set.
    m_address = std::get<TeamAddress>(parsed);
    if (const auto why = m_team.open(*m_address, m_options.teamTime)) {
        m_teamGivenUp = true;
        // Promises that the records wait only while the local register is open, since without it
        // nothing is kept for later.
        say(m_local.isOpen()
                ? RecorderTexts::tr(
                      "The team register %1 is not used: %2. The records wait in this computer's "
                      "register for the next run or \"quorvex sync\".")
                      .arg(m_address->shown(), *why)
                : RecorderTexts::tr("The team register %1 is not used: %2.")
                      .arg(m_address->shown(), *why));
        return false;
    }
    return true;
}

// A null pointer means the run is in the local register and goes out with what waits there;
// otherwise the row itself is sent.
void Recorder::sendToTeam(const RecordRow *unrecorded) {
    if (!ensureTeam())
        return;
    std::optional<QString> refused;
    if (unrecorded) {
        // The local register did not take it: the team's is the only place it can go.
        refused = m_team.send({*unrecorded});
    } else {
        // Both sides can fail in one pass and are judged apart: a local problem ends the use of
        // the local register, a refusal that of the team's.
        const SyncOutcome outcome = sendWaiting(m_local, m_team);
        refused = outcome.teamProblem;
        if (outcome.localProblem) {
            m_localBroken = true;
            say(RecorderTexts::tr("The register %1 is not used: %2. The runs go on unrecorded.")
                    .arg(QDir::toNativeSeparators(m_options.localPath), *outcome.localProblem));
        }
    }
    // One refusal ends the sending for this recorder; later runs still go to the local register.
    if (refused) {
        m_teamGivenUp = true;
        say(unrecorded ? RecorderTexts::tr("The team register %1 refused the record: %2.")
                             .arg(m_address->shown(), *refused)
                       : RecorderTexts::tr(
                             "The team register %1 refused the records: %2. They wait in this "
                             "computer's register for the next run or \"quorvex sync\".")
                             .arg(m_address->shown(), *refused));
    }
}

// Takes the record by value, so masking and the filled-in station do not reach the caller's. The
// result speaks for the local register alone: it is false even when the team register took the
// run.
bool Recorder::record(Record record, const protocol::Secrets &secrets) {
    if (!m_options.on)
        return false;
    // Done before either register sees the record, so neither gets the unmasked words.
    record.detail = protocol::masked(record.detail, secrets);
    // A station named by the caller stands; otherwise it is taken from the settings read, if they
    // hold one.
    if (record.station.isEmpty() && record.settingsRead) {
        if (const profile::Setting *station = profile::settingForKey(u"station")) {
            if (const auto value = record.settingsRead->value(*station))
                record.station = profile::valueText(*station, *value);
        }
    }
    bool recorded = false;
    if (ensureLocal()) {
        // If the register is still open after a refusal, the next run is tried again; if it
        // closed, it is given up.
        if (const auto why = m_local.add(record)) {
            if (!m_local.isOpen())
                m_localBroken = true;
            say(RecorderTexts::tr("The register %1 did not take the run: %2.")
                    .arg(QDir::toNativeSeparators(m_options.localPath), *why));
        } else {
            recorded = true;
        }
    }
    // The local register comes first because sendToTeam(nullptr) sends from it. A run it did not
    // take is made into a row here and sent directly.
    if (recorded) {
        sendToTeam(nullptr);
    } else {
        const RecordRow row = rowOf(record);
        sendToTeam(&row);
    }
    return recorded;
}

} // namespace quorvex::register_
