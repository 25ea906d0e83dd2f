// The window's Tools menu: the session log, site profiles (open, recent, save), Send all, and
// Compare with unit with its list of differences.
#include "window/tgx26aa.h"

#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "window/choice_list.h"
#include "window/differences_dialog.h"
#include "window/plain_text.h"
#include "window/profile_actions.h"
#include "window/ruled_field.h"
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace quorvex::window {

using session::RunKind;
using session::SessionLog;

std::optional<QString> TGX26AA::startSessionLog(const QString &path, SessionLog::Mode mode) {
    std::optional<QString> error = m_session.startLog(path, mode);
    toolsAction(QStringLiteral("LogToFile"))
        ->setText(sessionLog().isOn() ? QStringLiteral("Stop logging")
                                      : QStringLiteral("Log to file..."));
    return error;
}

void TGX26AA::stopSessionLog() {
    m_session.stopLog();
    toolsAction(QStringLiteral("LogToFile"))->setText(QStringLiteral("Log to file..."));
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
    if (const std::optional<QString> error = m_profiles->openProfile(path)) {
        if (!QFileInfo::exists(path))
            m_recent.removeProfile(path);
        reportError(*error);
        return;
    }
    m_recent.addProfile(path);
    showProfileName();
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
        menu->addAction(QStringLiteral("(none yet)"))->setEnabled(false);
}

void TGX26AA::showProfileName() {
    auto *name = qobject_cast<QLabel *>(control(Control::ProfileName));
    const QString path = m_profiles->profilePath();
    name->setText(
        name->fontMetrics().elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, name->width()));
    name->setToolTip(plainToolTip(QStringLiteral("Open profile: %1").arg(path)));
}

void TGX26AA::SaveProfileClick() {
    const QString path = chooseFile(FileKind::SaveProfile);
    if (path.isEmpty() || !saveDespiteBlanks())
        return;
    if (const std::optional<QString> error = m_profiles->saveProfile(path)) {
        reportError(*error);
        return;
    }
    m_recent.addProfile(path);
    showProfileName();
}

// A blank station or threshold would reach every unit the profile is sent to as zeros.
bool TGX26AA::saveDespiteBlanks() {
    const QStringList blank = m_profiles->windowProfile().blankKeys();
    return blank.isEmpty() ||
           m_ask(
               QStringLiteral("%1. Save the profile all the same?").arg(profile::blankText(blank)),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TGX26AA::SendAllClick() {
    if (!m_session.isOpen() || m_session.run() != RunKind::None)
        return;
    const profile::Profile p = m_profiles->windowProfile();
    if (const std::optional<profile::ProfileError> error = profile::validateProfile(p)) {
        reportError(QStringLiteral("Send all sends nothing: %1").arg(error->message));
        return;
    }
    if (const QStringList blank = p.blankKeys(); !blank.isEmpty()) {
        reportError(QStringLiteral("Send all sends nothing: %1").arg(profile::blankText(blank)));
        return;
    }
    std::optional<QDateTime> clock;
    if (toolsAction(QStringLiteral("SetClock"))->isChecked())
        clock = QDateTime::currentDateTime();
    const QList<profile::NamedCommand> commands = profile::commandsFor(p, clock);
    // Asked once: the whole unit is about to change.
    const QString source = m_profiles->hasProfile()
                               ? QFileInfo(m_profiles->profilePath()).fileName()
                               : QStringLiteral("the window");
    if (m_ask(QStringLiteral("Send %1 settings of %2 to the unit on %3?")
                  .arg(commands.size())
                  .arg(source, m_session.status().port),
              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    m_session.sendAll(commands);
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
    if (run == RunKind::SendAll && m_session.lastSendAll()) {
        const session::SendAllOutcome &outcome = *m_session.lastSendAll();
        m_session.setNotice(outcome.result.summary());
        // What went out and was taken now stands in the unit as in the window.
        for (const profile::Setting &setting : profile::settings()) {
            if (outcome.accepted.contains(profile::commandName(setting)))
                m_profiles->unmark(setting.control);
        }
    } else if (run == RunKind::ReadUnit && m_session.lastRead()) {
        const session::ReadUnitOutcome &read = *m_session.lastRead();
        m_lastRead = read.profile;
        if (read.whole()) { // values not decoded are not read, never differences
            m_lastDifferences = m_profiles->markDifferences(read.profile);
            m_session.setNotice(profile::differenceSummary(m_lastDifferences));
            if (!m_lastDifferences.isEmpty())
                differences().show(m_lastDifferences);
        }
    } else if (run == RunKind::ReadBack) {
        m_profiles->setAlarmTexts(m_session.readBackTexts());
    }
    showLinkStatus();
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
    m_session.sendAll(commands);
}

void TGX26AA::takeUnitValues() {
    m_profiles->take(m_lastRead);
    m_session.setNotice(QString());
}

} // namespace quorvex::window
