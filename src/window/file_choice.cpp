// The file dialogs of the Tools menu and the files used lately.
#include "window/file_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QTreeView>

namespace quorvex::window {

namespace {

// The texts of choosing a file.
class FileChoice {
    // Gives the class a static tr() whose translations are looked up under this quoted context.
    // Changing the string cuts the texts off from their existing translations.
    Q_DECLARE_TR_FUNCTIONS(quorvex::window::FileChoice)
};

} // namespace

namespace {

// Both keys name values stored by earlier runs: under a changed key the remembered folder and
// profiles would no longer be found.
const QString FolderKey = QStringLiteral("files/lastFolder");
const QString ProfilesKey = QStringLiteral("files/recentProfiles");

// Gives the station back whole or not at all: "017" stays "017" with its leading zero, "17a"
// becomes "". Only 0 to 9 count, not the digits of other scripts, so the result can go into a file
// name as it is.
QString onlyDigits(const QString &station) {
    for (const QChar c : station) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return station;
}

// Qt's own file dialog gives its date column a width that cuts the date in some languages
// ("2026/1… 21:31" under Chinese): the column gets room for a date and time as the list writes
// them, the longest day of the year.
void widenDateColumn(QFileDialog &dialog) {
    // The list is found by the object name Qt gives it inside its own dialog. Where there is no
    // such list, or it has fewer than four columns, the dialog is left as it is.
    QTreeView *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!list || list->header()->count() < 4)
        return;
    constexpr int DateColumn = 3;
    const QString sample = QLocale::system().toString(
        QDateTime(QDate(2026, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat);
    const int needed = list->header()->fontMetrics().horizontalAdvance(sample) +
                       list->fontMetrics().averageCharWidth() * 4; // the margins and sort mark
    // The column is only ever widened, so a width that already suffices is kept.
    if (list->header()->sectionSize(DateColumn) < needed)
        list->header()->resizeSection(DateColumn, needed);
}

} // namespace

FileRequest fileRequest(FileKind kind, const QString &station, const QDate &date,
                        const QString &folder) {
    FileRequest request;
    // A remembered folder may have been deleted or unmounted since, so anything that is not a
    // directory now gives way to the working one.
    request.folder = folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::currentPath() : folder;
    const QString digits = onlyDigits(station);
    // Station "017" on 16 December 2026 gives "station-017-2026-12-16"; an empty station or one
    // with other characters gives "site-2026-12-16". The ISO date makes names sort by day.
    const QString stem =
        (digits.isEmpty() ? QStringLiteral("site") : QStringLiteral("station-%1").arg(digits)) +
        u'-' + date.toString(Qt::ISODate);
    switch (kind) {
    case FileKind::OpenProfile:
        request.caption = FileChoice::tr("Open a site profile");
        break;
    case FileKind::SaveProfile:
        request.caption = FileChoice::tr("Save the settings as a site profile");
        request.save = true;
        request.suggestedName = stem + u'.' + QLatin1String(ProfileSuffix);
        break;
    case FileKind::SessionLog:
        request.caption = FileChoice::tr("Log the session to a file");
        request.save = true;
        request.filter = FileChoice::tr("Session logs (*.log);;All files (*)");
        request.suffix = QLatin1String(LogSuffix);
        request.suggestedName = stem + u'.' + QLatin1String(LogSuffix);
        request.confirmOverwrite = false; // the window asks: append or replace
        // Returns here because the lines after the switch would put the profile filter and suffix
        // over those of the log.
        return request;
    }
    request.filter = FileChoice::tr("Site profiles (*.profile);;All files (*)");
    request.suffix = QLatin1String(ProfileSuffix);
    return request;
}

QString withSuffix(const QString &path, const QString &suffix) {
    // Any dot in the name counts as an extension, so "site.v2" stays as typed. Only the file name
    // is looked at: "/data.old/site" still becomes "/data.old/site.profile".
    if (path.isEmpty() || suffix.isEmpty() || QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + u'.' + suffix;
}

QString RecentFiles::folder() const {
    // Empty until a folder has been stored, which fileRequest() turns into the working directory.
    return QSettings().value(FolderKey).toString();
}

void RecentFiles::useFolderOf(const QString &path) {
    QSettings().setValue(FolderKey, QFileInfo(path).absolutePath());
}

QStringList RecentFiles::profiles() const {
    QStringList paths = QSettings().value(ProfilesKey).toStringList();
    // Empty entries are dropped before the cut, so they take no place among the five.
    paths.removeAll(QString());
    return paths.mid(0, MaxProfiles);
}

void RecentFiles::addProfile(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = profiles();
    // Removing before prepending moves a known profile to the front without listing it twice: A B
    // C D E with C added becomes C A B D E, and with a new F it becomes F A B C D. Paths are
    // compared in absolute form, so a relative path to the same file matches too.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    QSettings().setValue(ProfilesKey, paths.mid(0, MaxProfiles));
}

void RecentFiles::removeProfile(const QString &path) {
    QStringList paths = profiles();
    // Uses the same absolute form as addProfile(), or the stored entry would not match. A path
    // that is not listed changes nothing.
    paths.removeAll(QFileInfo(path).absoluteFilePath());
    QSettings().setValue(ProfilesKey, paths);
}

QString chooseFileInDialog(QWidget *parent, const FileRequest &request) {
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the operator type a name that does not exist yet; opening requires an existing
    // file.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.suffix);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    widenDateColumn(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().first();
    // A saved name that came back without an extension gets one here; one that has it passes
    // unchanged.
    return request.save ? withSuffix(path, request.suffix) : path;
}

} // namespace quorvex::window
