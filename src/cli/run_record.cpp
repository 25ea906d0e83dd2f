// A unit's run as a record of the register: the run's word, its result, the port's adaptor.
#include "cli/run_record.h"

#include "cli/output.h"
#include "register/recorder.h"
#include "register/team_register.h"
#include "serial/port_discovery.h"
#include "serial/port_names.h"
#include "serial/port_watcher.h"

namespace quorvex::cli {

namespace {

// Turns the end of a unit's run into one register record. The constructor fixes the run's word
// from the command and makes a recorder only if there is something to record; without one,
// record() does nothing. With one, each call fills a fresh record from the unit, looks up the
// adaptor details the caller left empty, and passes it on with the secrets.
QString runOf(const Invocation &invocation) {
    switch (invocation.command) {
    case Command::Read:
        return QString::fromLatin1(register_::runs::Read);
    case Command::Verify:
        return QString::fromLatin1(register_::runs::Verify);
    case Command::Apply:
        // The plan is tested first, so a plan with noCheck set is still recorded as a plan.
        if (invocation.plan)
            return QString::fromLatin1(register_::runs::Plan);
        return QString::fromLatin1(invocation.noCheck ? register_::runs::ApplyUnchecked
                                                      : register_::runs::Apply);
    // The empty word is what tells the constructor to make no recorder.
    default:
        return QString();
    }
}

// Several endings share a word: NotRun and Stopped are both stopped, and Planned is done. Holds
// depends on the run, since a read compares nothing and is simply done.
const char *resultOf(UnitResult result, bool read) {
    switch (result) {
    case UnitResult::Holds:
        return read ? register_::results::Done : register_::results::Holds;
    case UnitResult::Differs:
        return register_::results::Differs;
    case UnitResult::Refused:
        return register_::results::Refused;
    case UnitResult::NoAnswer:
        return register_::results::NoAnswer;
    case UnitResult::PortLost:
        return register_::results::PortLost;
    case UnitResult::NotRun:
        return register_::results::Stopped;
    case UnitResult::SentNotChecked:
        return register_::results::SentNotChecked;
    case UnitResult::Planned:
        return register_::results::Done;
    case UnitResult::Stopped:
        return register_::results::Stopped;
    case UnitResult::Failed:
        break;
    }
    // Reached by Failed through its break, and by a value that matches no case.
    return register_::results::Failed;
}

} // namespace

RunRecorder::RunRecorder(const Invocation &invocation) : m_run(runOf(invocation)) {
    if (m_run.isEmpty() || invocation.noRegister)
        return;
    m_recorder = std::make_unique<register_::Recorder>(register_::RecorderOptions{
        true, QString(), register_::teamRegisterUrl(invocation.registerUrl),
        register_::TeamRegister::ConnectTimeout,
        [](const QString &message) { say(plainText(message)); }});
}

RunRecorder::~RunRecorder() = default;

void RunRecorder::record(const UnitRecord &unit, const protocol::Secrets &secrets) {
    if (!m_recorder)
        return;
    register_::Record record = register_::Record::now(m_run);
    record.port = unit.port;
    record.adaptor = unit.adaptor;
    record.serialNumber = unit.serialNumber;
    // The port is looked up only when the caller gave no name; the table is asked by the real
    // device, so the port is resolved first.
    if (record.adaptor.isEmpty())
        record.adaptor = serial::stableNames().value(serial::realDevice(unit.port));
    if (record.serialNumber.isEmpty())
        record.serialNumber = serial::PortWatcher::identify(unit.port).serialNumber;
    record.station = unit.station;
    record.result =
        QString::fromLatin1(resultOf(unit.result, m_run == QLatin1String(register_::runs::Read)));
    record.detail = unit.detail;
    record.settingsRead = unit.settingsRead;
    record.settingsSent = unit.settingsSent;
    record.differences = unit.differences;
    // The record is moved away here, so every field has to be set before this line.
    m_recorder->record(std::move(record), secrets);
}

} // namespace quorvex::cli
