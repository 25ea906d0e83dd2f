// The program's command line: --help, --version and --port NAME.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvex::app {

struct CommandLine {
    enum class Outcome { Run, Help, Version, Error };

    // Exit status of a command line the program cannot follow, as for any Unix tool.
    static constexpr int UsageExitStatus = 2;

    Outcome outcome = Outcome::Run;
    QString portName; // start text of "COM:"; empty: the window's own start text
    QString text;     // Help, Version: for stdout; Error: for stderr

    // What the program returns when it ends here instead of opening the window.
    int exitStatus() const { return outcome == Outcome::Error ? UsageExitStatus : 0; }
};

// Names the program and its version for the desktop, the keyring and --version. No display
// name: the desktop would add it to the window's caption.
void setProgramIdentity();

// The arguments without the toolkit's own options (-platform NAME, -style NAME, -reverse ...),
// which QApplication takes away once it runs; so that a mistake is told before a display is
// needed.
QStringList withoutToolkitOptions(const QStringList &arguments);

// Reads the arguments (the program's name first). Needs the application object for the
// program's name and version in the help and version texts.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace quorvex::app
