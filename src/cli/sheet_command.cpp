// quorvex sheet: the profile read, its sheet drawn by the sheet module and written, every step
// said when it fails.
#include "cli/sheet_command.h"

#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/texts.h"
#include "profile/profile_file.h"
#include "sheet/sheet_module.h"
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace quorvex::cli {

namespace {

// Where the module is looked for, relative to quorvex's own folder: that folder itself (a build
// tree), then the installed library folder.
QStringList modulePlaces(const QString &programFolder) {
    const QDir folder(programFolder);
    return {folder.filePath(QLatin1String(sheet::ModuleFileName)),
            QDir::cleanPath(folder.filePath(QStringLiteral(QUORVEX_SHEET_MODULE_DIR "/") +
                                            QLatin1String(sheet::ModuleFileName)))};
}

// quorvex's folder before any application object exists: the link the kernel keeps to the
// program.
QString programFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

struct Module {
    // Why it could not be loaded. Found first before any translator is installed: worded when
    // the command says it.
    enum class Fault { None, Missing, NotLoaded, OtherVersion };
    QLibrary library;
    Fault fault = Fault::None;
    QString loaderError; // NotLoaded: the loader's words
    bool tried = false;
};

Module &module() {
    static Module loaded;
    return loaded;
}

// Loads the module once: the first place that has it, of this build's interface. The reason
// when it cannot.
bool loadModule() {
    Module &m = module();
    if (m.tried)
        return m.fault == Module::Fault::None;
    m.tried = true;
    const QStringList places = modulePlaces(programFolder());
    const auto found = std::find_if(places.begin(), places.end(),
                                    [](const QString &place) { return QFileInfo::exists(place); });
    if (found == places.end()) {
        m.fault = Module::Fault::Missing;
        return false;
    }
    // Kept loaded to the end: the application object it made lives as long as the program.
    m.library.setFileName(*found);
    m.library.setLoadHints(QLibrary::PreventUnloadHint);
    const auto interface =
        reinterpret_cast<sheet::InterfaceFunction>(m.library.resolve(sheet::InterfaceSymbol));
    if (!interface) {
        m.fault = Module::Fault::NotLoaded;
        m.loaderError = m.library.errorString();
        return false;
    }
    if (interface() != sheet::ModuleInterface) {
        m.fault = Module::Fault::OtherVersion;
        return false;
    }
    return true;
}

// Why the module could not be loaded, in the operator's language.
QString moduleProblem() {
    const Module &m = module();
    switch (m.fault) {
    case Module::Fault::None:
        break;
    case Module::Fault::Missing:
        return Texts::tr("%1 is not installed beside quorvex")
            .arg(QLatin1String(sheet::ModuleFileName));
    case Module::Fault::NotLoaded:
        return m.loaderError;
    case Module::Fault::OtherVersion:
        return Texts::tr("%1 belongs to another version of quorvex").arg(m.library.fileName());
    }
    return {};
}

template <typename Function> Function moduleFunction(const char *symbol) {
    return loadModule() ? reinterpret_cast<Function>(module().library.resolve(symbol)) : nullptr;
}

bool onTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace

std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "sheet") == 0) {
        if (const auto make = moduleFunction<sheet::ApplicationFunction>(sheet::ApplicationSymbol))
            return std::unique_ptr<QCoreApplication>(make(&argc, argv));
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int runSheet(const Invocation &invocation) {
    // The target is judged before the profile is read, as read -o judges its file.
    if (const auto fault = profile::profileTargetFault(invocation.output)) {
        say(Texts::tr("Cannot save %1: %2").arg(invocation.output, *fault));
        return ExitStatus::Usage;
    }
    const QFileInfo folder(QFileInfo(invocation.output).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        say((folder.isDir() ? Texts::tr("Cannot save %1: the folder %2 cannot be written to")
                            : Texts::tr("Cannot save %1: the folder %2 does not exist"))
                .arg(invocation.output, folder.filePath()));
        return ExitStatus::Usage;
    }
    // A slip of the keyboard ("-o site.profile") would put the sheet over the profile it is of.
    const QFileInfo profileFile(invocation.file);
    if (profileFile.exists() &&
        profileFile.canonicalFilePath() == QFileInfo(invocation.output).canonicalFilePath()) {
        say(Texts::tr("Cannot save %1: it is the profile the sheet is of").arg(invocation.output));
        return ExitStatus::Usage;
    }
    const profile::ReadResult read = profile::loadProfile(invocation.file);
    if (const auto *error = std::get_if<profile::ProfileError>(&read)) {
        say(error->message);
        return ExitStatus::Usage;
    }

    const auto pdf = moduleFunction<sheet::PdfFunction>(sheet::PdfSymbol);
    if (!pdf) {
        say(Texts::tr("The sheet cannot be drawn: %1").arg(moduleProblem()));
        return ExitStatus::UnitProblem;
    }
    const sheet::SheetFacts facts{std::get<profile::Profile>(read),
                                  QFileInfo(invocation.file).fileName(), QDate::currentDate()};
    QByteArray bytes;
    int pages = 0;
    if (!pdf(&facts, &bytes, &pages)) {
        say(Texts::tr("The sheet could not be drawn"));
        return ExitStatus::UnitProblem;
    }
    if (const std::optional<QString> why = profile::saveWhole(invocation.output, bytes)) {
        say(Texts::tr("Cannot save %1: %2").arg(invocation.output, *why));
        return ExitStatus::UnitProblem;
    }
    if (onTerminal())
        say(pages == 1 ? Texts::tr("The sheet was saved to %1 (1 page)").arg(invocation.output)
                       : Texts::tr("The sheet was saved to %1 (%2 pages)")
                             .arg(invocation.output)
                             .arg(pages));
    return ExitStatus::Success;
}

} // namespace quorvex::cli
