// quorvex's command line: which command, on which port, with which file and options.
#pragma once

#include <QString>
#include <QStringList>

namespace quorvex::cli {

enum class Command { Ports, Read, Apply, Verify, Send, History, Units, Sync, Sheet };

// history, units and sync ask the register; every other command talks to a unit.
constexpr bool asksRegister(Command command) {
    return command == Command::History || command == Command::Units || command == Command::Sync;
}

struct Invocation {
    enum class Outcome { Run, Help, Version, Error };

    // How long the unit has to begin its answer to "send", by default.
    static constexpr int DefaultSendTimeout = 2000; // milliseconds
    // The most --jobs takes.
    static constexpr int MaxJobs = 100000; // units

    Outcome outcome = Outcome::Run;
    Command command = Command::Ports;
    QString port;          // --port: COM1 .. COM5, a device name such as ttyUSB0, or a path
    QStringList ports;     // read, apply, verify: every --port, the units run side by side
    bool timed = false;    // --timed: the window's timed read-back and Send all pace
    QStringList settings;  // apply, verify --set KEY=VALUE, in the order given
    bool noCheck = false;  // apply --no-check: no read of the unit after sending
    bool plan = false;     // apply --plan (--dry-run): read each unit, say what would change
    bool quiet = false;    // read, apply, verify --quiet: only the closing lines
    QString unitsFile;     // apply, verify --units FILE.csv: the ports and each one's values
    QString reportFile;    // apply, verify --report FILE: a row a unit, "-" for stdout
    QString resumeReport;  // apply, verify --resume REPORT: the units it says are not done
    QString file;          // apply, verify, sheet: the profile; read: -o FILE, empty for stdout
    QString output;        // sheet -o: the PDF file
    QString passwordFile;  // --password-file: the access password on its first line
    QString body;          // send: the command body, e.g. STATUS
    bool json = false;     // ports, read, verify --json
    bool setClock = false; // apply --set-clock: the unit's clock from this computer's time
    bool hashTerminator = false; // send --hash: the body ends with "#%" instead of "%"
    int sendTimeout = DefaultSendTimeout;
    int jobs = 0; // read, apply, verify --jobs N: at most N units at a time; 0: as many as fit
    QString registerUrl;     // --register URL: the team register (history, units: read it)
    bool noRegister = false; // --no-register: the run is not recorded
    QString station;         // history --station N
    QString since;           // history --since DATE, as given
    QString differsFrom;     // units --differs-from PROFILE
    QString text;            // Help, Version: for stdout; Error: for stderr
    QString problem;         // Error: what is wrong, without the program's name and the hint

    int exitStatus() const;
};

// Reads the arguments, the program's name first.
Invocation parseCommandLine(const QStringList &arguments);

// The whole help, or one command's.
QString helpText();
QString helpText(Command command);

// The hint after a usage error: "Try 'quorvex send --help' for more information." for
// "quorvex send".
QString tryHelp(const QString &helpCommand);

} // namespace quorvex::cli
