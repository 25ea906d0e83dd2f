// The window's Tools menu: the session log, site profiles (open, recent, save), the printed
// sheet, Send all, and Compare with unit with its list of differences.
#include "window/tgx26aa.h"

#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "profile/setting_labels.h"
#include "protocol/masking.h"
#include "replies/reply_text.h"
#include "window/alarm_texts_dialog.h"
#include "window/choice_list.h"
#include "window/differences_dialog.h"
#include "window/plain_text.h"
#include "window/profile_actions.h"
#include "window/ruled_field.h"
#include "window/sheet_printing.h"
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>

namespace quorvex::window {

using session::RunKind;
using session::SessionLog;

namespace {

// "32 commands sent"
QString sentText(int commands) {
    return TGX26AA::tr("%n command(s) sent", nullptr, commands);
}

} // namespace

std::optional<QString> TGX26AA::startSessionLog(const QString &path, SessionLog::Mode mode) {
    std::optional<QString> error = m_session.startLog(path, mode);
    toolsAction(QStringLiteral("LogToFile"))
        ->setText(sessionLog().isOn() ? tr("Stop logging") : tr("Log to file..."));
    return error;
}

void TGX26AA::stopSessionLog() {
    m_session.stopLog();
    toolsAction(QStringLiteral("LogToFile"))->setText(tr("Log to file..."));
}

void TGX26AA::LogToFileClick() {
    if (sessionLog().isOn()) {
        stopSessionLog();
        return;
    }
    const QString path = chooseFile(FileKind::SessionLog);
    if (path.isEmpty())
        return;
    SessionLog::Mode mode = SessionLog::Mode::Append;
    if (QFileInfo::exists(path)) {
        const std::optional<SessionLog::Mode> chosen = m_chooseLogMode(path);
        if (!chosen)
            return;
        mode = *chosen;
    }
    if (const std::optional<QString> error = startSessionLog(path, mode))
        reportError(*error);
}

// ---------------------------------------------------------------------------------------------
// Site profiles

QString TGX26AA::chooseFile(FileKind kind) {
    m_fileRequest = window::fileRequest(kind, field(Control::Edit1)->text(), QDate::currentDate(),
                                        m_recent.folder());
    QString path = m_chooseFile(m_fileRequest.caption, m_fileRequest.save);
    if (m_fileRequest.save)
        path = withSuffix(path, m_fileRequest.suffix);
    if (!path.isEmpty())
        m_recent.useFolderOf(path);
    return path;
}

void TGX26AA::OpenProfileClick() {
    const QString path = chooseFile(FileKind::OpenProfile);
    if (!path.isEmpty())
        openProfileFile(path);
}

void TGX26AA::openProfileFile(const QString &path) {
    if (!mayReplaceFields(path))
        return;
    if (const std::optional<QString> error = m_profiles->openProfile(path)) {
        if (!QFileInfo::exists(path))
            m_recent.removeProfile(path);
        reportError(*error);
        return;
    }
    // Opened for the unit on the open port, or for the one the window connects to next.
    m_profiles->setUnitPort(m_session.isOpen() ? m_session.status().port : QString());
    m_recent.addProfile(path);
    showProfileName();
    if (m_profiles->readAsGbk())
        m_session.setNotice(
            tr("%1 was read as GBK text; saving writes UTF-8.").arg(QFileInfo(path).fileName()));
}

// Edits that differ from the open profile would be lost without a word, as on closing.
bool TGX26AA::mayReplaceFields(const QString &opening) {
    if (!m_profiles->fieldsDiffer())
        return true;
    const QString path = m_profiles->profilePath();
    if (QFileInfo(opening) == QFileInfo(path)) {
        // The same file again: what it holds is what the operator asks for.
        return m_ask(tr("The fields differ from %1 (%2). Drop these changes and open it again?")
                         .arg(QFileInfo(path).fileName(),
                              profile::fewLabels(m_profiles->differingLabels())),
                     QMessageBox::Discard | QMessageBox::Cancel,
                     QMessageBox::Cancel) == QMessageBox::Discard;
    }
    const QMessageBox::StandardButton answer = m_ask(
        tr("The fields differ from the open profile %1 (%2). Save them to it before "
           "opening another?")
            .arg(QFileInfo(path).fileName(), profile::fewLabels(m_profiles->differingLabels())),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard)
        return true;
    return answer == QMessageBox::Save && saveTo(path);
}

void TGX26AA::showRecentProfiles() {
    QMenu *menu = button(Control::Tools)->menu()->findChild<QMenu *>(QStringLiteral("OpenRecent"));
    menu->clear();
    for (const QString &path : m_recent.profiles()) {
        // "&" would make an access key of the next letter of a file name.
        QAction *item =
            menu->addAction(QFileInfo(path).fileName().replace(u'&', QStringLiteral("&&")));
        item->setToolTip(plainToolTip(path));
        connect(item, &QAction::triggered, this, [this, path] { openProfileFile(path); });
    }
    if (menu->isEmpty())
        menu->addAction(tr("(none yet)"))->setEnabled(false);
}

// The commissioning sheet of the window's values, named after the open profile while the fields
// are its unit's.
void TGX26AA::PrintSheetClick() {
    const QString path = m_profiles->belongsToUnit() ? m_profiles->profilePath() : QString();
    const sheet::SheetFacts facts{m_profiles->windowProfile(), QFileInfo(path).fileName(),
                                  QDate::currentDate()};
    QPrinter printer(QPrinter::HighResolution);
    prepareSheetPrinter(printer, !facts.fileName.isEmpty()
                                     ? facts.fileName
                                     : window::fileRequest(FileKind::SaveProfile,
                                                           field(Control::Edit1)->text(),
                                                           facts.date, QString())
                                           .suggestedName);
    if (!m_choosePrinter(printer))
        return;
    if (const std::optional<QString> error = printSheet(facts, printer))
        reportError(*error);
}

void TGX26AA::showProfileName() {
    // When the open profile's unit was last read, as the register knows it.
    const QString lastRead = lastReadNote();
    const auto withLastRead = [&lastRead](const QString &tip) {
        return lastRead.isEmpty() ? tip : tip + u'\n' + lastRead;
    };
    auto *name = qobject_cast<QLabel *>(control(Control::ProfileName));
    if (!m_profiles->hasProfile())
        return; // nothing beside Tools until a profile is opened or saved
    const QString file = QFileInfo(m_profiles->profilePath()).fileName();
    // The fields hold another unit's values, or they differ from the file (the desktop's mark).
    const QString after = m_profiles->isDetached()     ? tr(" (detached)")
                          : m_profiles->fieldsDiffer() ? QStringLiteral("*")
                                                       : QString();
    const QFontMetrics metrics = name->fontMetrics();
    name->setText(metrics.elidedText(file, Qt::ElideMiddle,
                                     name->width() - metrics.horizontalAdvance(after)) +
                  after);
    name->setToolTip(plainToolTip(withLastRead(m_profiles->stateText())));
}

void TGX26AA::SaveProfileClick() {
    const QString path = chooseFile(FileKind::SaveProfile);
    if (!path.isEmpty())
        saveTo(path);
}

void TGX26AA::SaveClick() {
    if (!m_profiles->belongsToUnit())
        return SaveProfileClick(); // no profile of this unit to write to: a new one
    saveTo(m_profiles->profilePath());
}

bool TGX26AA::saveTo(const QString &path) {
    if (!saveDespiteBlanks())
        return false;
    if (const std::optional<QString> error = m_profiles->saveProfile(path)) {
        reportError(*error);
        return false;
    }
    // The profile now holds the values of the unit the window is connected to.
    m_profiles->setUnitPort(m_session.isOpen() ? m_session.status().port : QString());
    m_recent.addProfile(path);
    showProfileName();
    m_session.setNotice(tr("Saved %1").arg(QFileInfo(path).fileName()));
    return true;
}

// A blank station or threshold would reach every unit the profile is sent to as zeros.
bool TGX26AA::saveDespiteBlanks() {
    const QStringList blank = m_profiles->windowProfile().blankKeys();
    return blank.isEmpty() ||
           m_ask(tr("%1. Save the profile all the same?").arg(profile::blankText(blank)),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TGX26AA::SendAllClick() {
    if (!m_session.isOpen() || m_session.run() != RunKind::None)
        return;
    const profile::Profile p = m_profiles->windowProfile();
    if (const std::optional<profile::ProfileError> error = profile::validateProfile(p)) {
        reportError(tr("Send all sends nothing: %1").arg(error->message));
        return;
    }
    if (const QStringList blank = p.blankKeys(); !blank.isEmpty()) {
        reportError(tr("Send all sends nothing: %1").arg(profile::blankText(blank)));
        return;
    }
    std::optional<QDateTime> clock;
    if (toolsAction(QStringLiteral("SetClock"))->isChecked())
        clock = QDateTime::currentDateTime();
    const QList<profile::NamedCommand> commands = profile::commandsFor(p, clock);
    // Asked once: the whole unit is about to change. The file is named only when the fields hold
    // its values; a detached profile's file is not what goes.
    const QString file = QFileInfo(m_profiles->profilePath()).fileName();
    const QString source = !m_profiles->belongsToUnit() ? tr("the window")
                           : m_profiles->fieldsDiffer()
                               ? tr("the window (changed since %1: %2)")
                                     .arg(file, profile::fewLabels(m_profiles->differingLabels()))
                               : file;
    if (m_ask(tr("Send %1 settings of %2 to the unit on %3?")
                  .arg(commands.size())
                  .arg(source, m_session.status().port),
              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    startSending(commands);
}

void TGX26AA::startSending(const QList<profile::NamedCommand> &commands, bool texts) {
    // What the check at the end compares the unit with: the settings these commands carry, as
    // the window holds them now.
    QStringList names;
    for (const profile::NamedCommand &command : commands)
        names << command.name;
    profile::Profile sent = m_profiles->windowProfile();
    for (const profile::Setting &setting : profile::settings()) {
        if (!names.contains(profile::commandName(setting)))
            sent.remove(setting);
    }
    m_sendingTexts = texts;
    // It stops at the first refusal (the rest would be refused too), then reads the unit at its
    // own pace and compares.
    m_session.checkedSend(commands, sent);
}

void TGX26AA::SendAllStopClick() {
    m_stoppingReadBack = m_session.run() == RunKind::ReadBack;
    m_session.stopRun();
    m_stoppingReadBack = false;
}

void TGX26AA::CompareClick() {
    if (!m_session.isOpen() || m_session.run() != RunKind::None)
        return;
    forgetComparison();
    m_session.readUnit();
}

void TGX26AA::forgetComparison() {
    m_profiles->clearMarks();
    if (m_differences)
        m_differences->hide();
    m_lastDifferences.clear();
}

void TGX26AA::runFinished(RunKind run) {
    // The runs of a checked send end with its outcome (checkedSendFinished); a read of alarm
    // texts alone is the texts table's.
    if (run == RunKind::ReadUnit && !m_session.checkedSendRuns() && m_session.lastRead() &&
        !m_session.lastRead()->onlyTexts) {
        const session::ReadUnitOutcome &read = *m_session.lastRead();
        m_lastRead = read.profile;
        // Values not decoded are not read, never differences; an alarm text not read whole is
        // left out as one the unit did not report.
        if (read.settingsWhole()) {
            m_lastDifferences = m_profiles->markDifferences(read.profile);
            m_session.setNotice(profile::differenceSummary(m_lastDifferences));
            if (!m_lastDifferences.isEmpty())
                differences().show(m_lastDifferences);
        }
        recordRead(read, register_::runs::Compare);
    } else if (run == RunKind::ReadUnit && !m_session.checkedSendRuns() && m_session.lastRead()) {
        recordRead(*m_session.lastRead(), register_::runs::AlarmTexts);
    } else if (run == RunKind::ReadBack) {
        readBackFinished();
    }
    showLinkStatus();
}

void TGX26AA::checkedSendFinished(const session::CheckedSendOutcome &outcome) {
    const profile::SendAllResult &result = outcome.sendAll.result;
    const protocol::Secrets &secrets = m_session.log().secrets();
    recordCheckedSend(outcome);
    switch (outcome.end()) {
    case session::CheckedSendEnd::Refused: {
        // The first refusal ended the run: which command, in the unit's words.
        const QString name = protocol::masked(result.refused->command, secrets);
        const QString said = replies::shownReply(result.refused->reply, secrets);
        // Refused for its access password, the text says where to give another.
        const QString text =
            result.refused->accessPassword()
                ? tr("Send all stopped at %1: the unit refused it with '%2'; nothing more was "
                     "sent. The unit expects another access password (Tools > Access "
                     "password...)")
                      .arg(name, said)
                : tr("Send all stopped at %1: the unit refused it with '%2'; nothing more was "
                     "sent")
                      .arg(name, said);
        m_session.setNotice(tr("Send all stopped at %1: the unit refused it.").arg(name));
        reportError(text);
        return;
    }
    case session::CheckedSendEnd::Echoed:
    case session::CheckedSendEnd::Stopped:
        // An echoing line has been told as a problem: nothing on it is the unit's answer.
        m_session.setNotice(result.summary(secrets));
        break;
    case session::CheckedSendEnd::NotChecked:
        m_session.setNotice(tr("%1; not checked.").arg(sentText(result.sent)));
        break;
    case session::CheckedSendEnd::CheckStopped:
    case session::CheckedSendEnd::NotRead:
    case session::CheckedSendEnd::Checked:
        checkFinished(outcome);
        break;
    }
    showLinkStatus();
}

void TGX26AA::checkFinished(const session::CheckedSendOutcome &outcome) {
    const profile::SendAllResult &result = outcome.sendAll.result;
    QString sent = sentText(result.total);
    // A few by name; a unit that answered none of them needs no list on the status line.
    if (result.unanswered.size() > 3)
        sent += tr(", no reply to %1 of them").arg(result.unanswered.size());
    else if (!result.unanswered.isEmpty())
        sent += tr(", no reply to %1").arg(result.unanswered.join(QStringLiteral(", ")));
    if (outcome.end() == session::CheckedSendEnd::CheckStopped) {
        m_session.setNotice(tr("%1; the check was stopped: nothing was checked.").arg(sent));
        return;
    }
    if (outcome.end() == session::CheckedSendEnd::NotRead) {
        // The problem that ended the read has been told; nothing is known of what the unit holds.
        m_session.setNotice(
            tr("%1; what the unit holds could not be read, so nothing was checked.").arg(sent));
        return;
    }
    m_lastRead = outcome.check->profile;
    m_lastDifferences = outcome.differences;
    m_profiles->markNotHeld(outcome.sent, m_lastDifferences);
    const int notHeld = int(outcome.notHeld().size());
    const int notChecked = int(outcome.notChecked().size());
    QStringList found;
    if (notHeld > 0)
        found << tr("%n setting(s) not held", nullptr, notHeld);
    if (notChecked > 0)
        found << tr("%n alarm text(s) not checked", nullptr, notChecked);
    if (found.isEmpty()) {
        m_session.setNotice(tr("%1; the unit holds every setting sent.").arg(sent));
        if (m_differences)
            m_differences->hide();
        return;
    }
    m_session.setNotice(tr("%1; %2.").arg(sent, found.join(tr("; "))));
    differences().show(m_lastDifferences, DifferencesDialog::Found::NotHeld);
}

void TGX26AA::readBackFinished() {
    // A stopped read-back keeps the texts it did not reach; a whole one tells every text anew (one
    // whose reply lacked its marker is unknown).
    if (m_stoppingReadBack)
        m_profiles->addAlarmTexts(m_session.readBackTexts());
    else
        m_profiles->setAlarmTexts(m_session.readBackTexts());
    {
        // What the read-back brought: the fields it wrote and the texts it read.
        register_::Record record =
            register_::Record::now(QString::fromLatin1(register_::runs::ReadParameter));
        profile::Profile read = std::exchange(m_readBackRead, profile::Profile());
        const session::UnitSession::AlarmTexts &texts = m_session.readBackTexts();
        for (int source = 0; source < int(texts.size()); ++source) {
            if (texts[source])
                read.setAlarmText(source, *texts[source]);
        }
        if (read != profile::Profile())
            record.settingsRead = read;
        record.result = QString::fromLatin1(m_stoppingReadBack    ? register_::results::Stopped
                                            : record.settingsRead ? register_::results::Done
                                                                  : register_::results::NoAnswer);
        recordRun(std::move(record));
    }
    if (const std::optional<QString> station = std::exchange(m_readStation, std::nullopt))
        if (m_profiles->stationRead(*station))
            showProfileName(); // another unit answered: the profile is not its
}

void TGX26AA::sendDifferences() {
    if (!m_session.isOpen() || m_session.run() != RunKind::None)
        return;
    QStringList names;
    for (const profile::Difference &difference : m_lastDifferences)
        names << profile::commandName(*profile::settingForKey(difference.key));
    QList<profile::NamedCommand> commands;
    for (const profile::NamedCommand &command :
         profile::commandsFor(m_profiles->windowProfile(), std::nullopt)) {
        if (names.contains(command.name))
            commands << command;
    }
    startSending(commands);
}

void TGX26AA::takeUnitValues() {
    m_profiles->take(m_lastRead);
    if (const std::optional<QString> station = m_lastRead.text(Control::Edit1))
        if (m_profiles->stationRead(*station))
            showProfileName(); // another unit's values: the profile is not theirs
    m_session.setNotice(QString());
}

// ---------------------------------------------------------------------------------------------
// The alarm SMS texts table

AlarmTextsDialog &TGX26AA::alarmTexts() {
    if (!m_alarmTexts)
        m_alarmTexts = new AlarmTextsDialog(
            m_session, *m_profiles,
            [this](const QList<profile::NamedCommand> &commands) { startSending(commands, true); },
            this);
    return *m_alarmTexts;
}

void TGX26AA::AlarmTextsClick() {
    alarmTexts().show();
    alarmTexts().raise();
    alarmTexts().activateWindow();
}

} // namespace quorvex::window
