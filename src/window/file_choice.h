// The file dialogs of the Tools menu: what each offers (filter, extension, a suggested name, the
// folder last used) and the profiles opened or saved lately, remembered between runs.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorvex::window {

// Site profiles carry this extension, as in the README's "site.profile".
inline constexpr char ProfileSuffix[] = "profile";
inline constexpr char LogSuffix[] = "log";

struct FileRequest {
    QString caption;
    bool save = false;
    QString filter;        // "Site profiles (*.profile);;All files (*)"
    QString suffix;        // added to a saved name that has none
    QString suggestedName; // offered when saving: "station-017-2026-12-16.profile"
    QString folder;        // where the dialog starts: the folder last used, or the working one
    // An existing file is the caller's to ask about (the session log appends or replaces).
    bool confirmOverwrite = true;
};

enum class FileKind { OpenProfile, SaveProfile, SessionLog };

// What the dialog for kind offers, with the station number and the date in the suggested name
// (a station of other characters than digits is left out of it).
FileRequest fileRequest(FileKind kind, const QString &station, const QDate &date,
                        const QString &folder);

// The path as chosen, with the suffix added when its name has no extension of its own.
QString withSuffix(const QString &path, const QString &suffix);

// The folder last used for a file, and the profiles opened or saved lately, newest first; kept in
// the program's settings so that the next run offers them. Nothing else is kept.
class RecentFiles {
public:
    static constexpr int MaxProfiles = 5;

    QString folder() const;
    void useFolderOf(const QString &path);
    QStringList profiles() const;
    void addProfile(const QString &path);
    void removeProfile(const QString &path);
};

// Asks with the toolkit's file dialog; "" when the operator cancels.
QString chooseFileInDialog(QWidget *parent, const FileRequest &request);

} // namespace quorvex::window
