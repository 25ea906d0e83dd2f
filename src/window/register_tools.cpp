// The window and the register of units: each run's record as it ends, Tools > "Register..." and
// "Unit history...", and a past read opened in the fields.
#include "window/tgx26aa.h"

#include "replies/reply_text.h"
#include "window/profile_actions.h"
#include "window/register_dialog.h"
#include "window/run_recording.h"
#include "window/unit_history_dialog.h"
#include <QLabel>

namespace quorvex::window {

namespace {

// How a run that a problem ended came out, as the register words it.
const char *resultOf(const std::optional<session::Problem> &failure) {
    // recordRead() comes here when the settings are not whole, which can be so without a named
    // problem; that counts as failed.
    if (!failure)
        return register_::results::Failed;
    if (std::holds_alternative<session::NoAnswer>(*failure))
        return register_::results::NoAnswer;
    if (std::holds_alternative<session::Refused>(*failure) ||
        std::holds_alternative<session::CommandRefused>(*failure))
        return register_::results::Refused;
    if (std::holds_alternative<session::PortLost>(*failure))
        return register_::results::PortLost;
    // Any other kind of problem ends here, so a kind added to session::Problem is recorded as
    // failed until it gets a branch of its own.
    return register_::results::Failed;
}

} // namespace

void TGX26AA::recordRun(register_::Record record) {
    if (!m_recording)
        return;
    // Filled in here so that recordRead() and recordCheckedSend() need not, and before the record
    // is moved away.
    record.port = m_session.status().port;
    m_recording->record(std::move(record), m_session.log().secrets());
    // The open profile's tooltip says when its unit was last read: perhaps now.
    if (m_profiles->hasProfile())
        showProfileName();
}

void TGX26AA::recordRead(const session::ReadUnitOutcome &read, const char *run) {
    register_::Record record = register_::Record::now(QString::fromLatin1(run));
    // Only what the unit reported whole is its settings: a read that failed holds start values.
    if (read.settingsWhole() || read.onlyTexts)
        record.settingsRead = read.profile;
    // The order of the branches decides. A stop without a failure is Stopped, even if the settings
    // came whole. A stop with a lost port and settings not whole is worded by the failure, as
    // PortLost. A comparison with whole settings and no differences is Holds.
    if (read.stopped && !read.failure)
        record.result = QString::fromLatin1(register_::results::Stopped);
    else if (!read.settingsWhole())
        record.result = QString::fromLatin1(resultOf(read.failure));
    else if (QLatin1String(run) == QLatin1String(register_::runs::Compare))
        record.result = QString::fromLatin1(
            m_lastDifferences.isEmpty() ? register_::results::Holds : register_::results::Differs);
    else
        record.result = QString::fromLatin1(register_::results::Done);
    // m_lastDifferences must already be this comparison's, so the comparing comes before the
    // recording. The names are wrapped in QLatin1String because == on two char pointers would
    // compare addresses, not text.
    if (QLatin1String(run) == QLatin1String(register_::runs::Compare) && read.settingsWhole())
        record.differences = register_::differencesOf(m_lastDifferences);
    recordRun(std::move(record));
}

void TGX26AA::recordCheckedSend(const session::CheckedSendOutcome &outcome) {
    // m_sendingTexts must still tell what this run sent, so it may not be reset before the record
    // is made.
    register_::Record record = register_::Record::now(QString::fromLatin1(
        m_sendingTexts ? register_::runs::AlarmTexts : register_::runs::SendAll));
    // Recorded for every end, a refused or stopped run included: it tells what was to be sent, not
    // what the unit took.
    record.settingsSent = outcome.sent;
    const profile::SendAllResult &result = outcome.sendAll.result;
    // This word stays for the ends that break without setting another: NotChecked, CheckStopped
    // and NotRead. The switch has no default, so a compiler can warn when an end is added.
    const char *word = register_::results::SentNotChecked;
    switch (outcome.end()) {
    case session::CheckedSendEnd::Refused:
        word = register_::results::Refused;
        // Relies on the Refused end meaning that result.refused is set. The reply passes through
        // shownReply() with the secrets and is not stored raw.
        record.detail = QStringLiteral("%1: %2").arg(
            result.refused->command,
            replies::shownReply(result.refused->reply, m_session.log().secrets()));
        break;
    case session::CheckedSendEnd::Echoed:
        word = register_::results::Failed;
        break;
    case session::CheckedSendEnd::Stopped:
        word = register_::results::Stopped;
        break;
    case session::CheckedSendEnd::NotChecked:
    case session::CheckedSendEnd::CheckStopped:
    case session::CheckedSendEnd::NotRead:
        break;
    case session::CheckedSendEnd::Checked:
        // What the unit was read to hold, and what of the settings sent it holds otherwise.
        record.settingsRead = outcome.check->profile;
        record.differences = register_::differencesOf(outcome.differences);
        word =
            outcome.differences.isEmpty() ? register_::results::Holds : register_::results::Differs;
        break;
    }
    record.result = QString::fromLatin1(word);
    recordRun(std::move(record));
}

RegisterDialog &TGX26AA::registerDialog() {
    // Made on first use and owned by the window. The path shown in it is settled then and does not
    // change on later openings.
    if (!m_registerDialog)
        m_registerDialog = new RegisterDialog(
            m_recording ? m_recording->localPath() : register_::LocalRegister::defaultPath(), this);
    return *m_registerDialog;
}

void TGX26AA::RegisterClick() {
    RegisterDialog &dialog = registerDialog();
    // show() returns at once, so the window stays in use beside the dialog. The two calls after it
    // bring forward a dialog that was already open behind others.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

UnitHistoryDialog &TGX26AA::unitHistory() {
    if (!m_unitHistory) {
        // Static, so the object stays valid however the dialog holds on to it.
        static const RunRecording none; // this user's register, for a window that records nothing
        // The callback captures this window, which is also the dialog's parent, so the dialog is
        // deleted with it.
        m_unitHistory = new UnitHistoryDialog(
            m_recording ? *m_recording : none,
            [this](const register_::Record &read) { openPastRead(read); }, this);
    }
    return *m_unitHistory;
}

void TGX26AA::UnitHistoryClick() {
    UnitHistoryDialog &dialog = unitHistory();
    // The unit on the open port, by the station it last answered with in this window.
    QString station;
    if (const std::optional<QString> read = m_lastRead.text(Control::Edit1))
        station = *read;
    // Without an open port or a read station the dialog is given empty strings.
    dialog.showUnit(m_session.isOpen() ? m_session.status().port : QString(), station);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void TGX26AA::openPastRead(const register_::Record &read) {
    // The settings are tested first, so a record without any ends here before mayReplaceFields()
    // is asked.
    if (!read.settingsRead || !mayReplaceFields())
        return;
    // takeUnitValues() is given no argument, so the past read is stored before the call.
    m_lastRead = *read.settingsRead;
    takeUnitValues();
    // The time is shown at the offset stored with the record, not at this computer's: 10:00 UTC
    // with an offset of 7200 seconds reads 12:00.
    m_session.setNotice(tr("The fields hold station %1's read of %2 (%3).")
                            .arg(read.station,
                                 read.at.toOffsetFromUtc(read.utcOffset)
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                 read.run));
}

QString TGX26AA::lastReadNote() const {
    if (!m_recording)
        return QString();
    // The station comes from the fields, not from the last read, so the note follows what the
    // operator has typed.
    const std::optional<QString> station = m_profiles->windowProfile().text(Control::Edit1);
    if (!station || station->isEmpty())
        return QString();
    const std::optional<register_::Record> last = m_recording->lastRead(*station);
    // A register without a read of this station gets a sentence of its own, while a window that
    // records nothing gets an empty note.
    if (!last)
        return tr("The register knows no read of station %1.").arg(*station);
    // All the values go into one arg() call, so a percent sign in a user or host name is not taken
    // for a placeholder.
    return tr("Station %1 was last read %2 (%3, %4@%5).")
        .arg(*station,
             last->at.toOffsetFromUtc(last->utcOffset).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             last->run, last->user, last->host);
}

} // namespace quorvex::window
