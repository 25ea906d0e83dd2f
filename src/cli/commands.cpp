// The five commands of quorvex: list the ports, read a unit into a profile, apply a profile,
// verify a unit against one, send one command.
#include "cli/commands.h"

#include "app/termination_signals.h"
#include "cli/access_password_source.h"
#include "cli/batch_report.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/output.h"
#include "cli/port_listing.h"
#include "cli/register_commands.h"
#include "cli/sheet_command.h"
#include "cli/units_file.h"
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "profile/setting_labels.h"
#include "protocol/masking.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"
#include "serial/port_discovery.h"
#include "serial/port_names.h"
#include "serial/port_watcher.h"
#include "serial/qt_serial_link.h"
#include "session/unit_session.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMetaObject>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorvex::cli {

namespace {

// The unit's whole answer as a person reads it: the secrets masked, decoded from the unit's code
// page, a CR LF pair a line break; a NUL hides nothing (plainText names it, as any control
// character).
QString unitText(const QByteArray &reply, const protocol::Secrets &secrets) {
    return protocol::fromWire(protocol::masked(reply, secrets).replace('\r', QByteArray()));
}

// A path relative to the shell's folder ("./unit.tty", or "s0.tty" when the folder holds such a
// file) as the shell means it; another name without a "/" stays a device name (ttyUSB0 is
// /dev/ttyUSB0), as in the window's "COM:".
QString portName(const QString &given) {
    if (given.contains(u'/') && QDir::isRelativePath(given))
        return QDir::cleanPath(QDir::current().absoluteFilePath(given));
    if (!given.contains(u'/') && !given.isEmpty() && QFileInfo::exists(given))
        return QDir::current().absoluteFilePath(given);
    return given;
}

// A setting's value as a line for a person quotes it: masked, then written as a profile writes
// it (the value itself is data, and stays as it is).
QString shownValue(const QString &value, const protocol::Secrets &secrets) {
    return profile::encodeValue(protocol::masked(value, secrets));
}

// Words that quote the unit's (masked before), short, on one line: "PARAMETER2: no C4 block".
QString unitWords(const QString &text) {
    return replies::shortWords(text.simplified());
}

// A text twice: as written, for the batch report (a resumed batch reads its report back whatever
// the language it was written under), and in the operator's language, for the terminal. Made from
// a literal marked QT_TRANSLATE_NOOP("quorvex::cli", ...).
struct Words {
    QString report;
    QString shown;

    static Words of(const char *text) {
        return {QString::fromUtf8(text), QCoreApplication::translate("quorvex::cli", text)};
    }
    template <typename... Args> Words arg(const Args &...args) const {
        return {report.arg(args...), shown.arg(args...)};
    }
};

// How a unit ended, as data: the result for the report, the words of its closing line
// ("refused: PASSWORD ERROR", "no answer to PARAMETER2", "port lost") and what the report's
// detail says.
struct Ending {
    UnitResult result = UnitResult::Failed;
    Words words;
    QString detail; // as written, whatever the language

    // The closing line's words are the detail, but where the result says it all.
    static Ending of(UnitResult result, const Words &words) {
        const bool saysAll = result == UnitResult::Holds || result == UnitResult::SentNotChecked;
        return {result, words, saysAll ? QString() : words.report};
    }
    static Ending refused(const QString &unitWords) {
        return {UnitResult::Refused,
                Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "refused: %1")).arg(unitWords),
                unitWords};
    }
    static Ending portLost() {
        return {
            UnitResult::PortLost, Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "port lost")), {}};
    }
    static Ending stopped() {
        return of(UnitResult::NotRun, Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "stopped")));
    }
    // Not begun: the process could open no more files for its port.
    static Ending shortOfDescriptors() {
        return {UnitResult::NotRun,
                Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "not run: too few file descriptors")),
                QStringLiteral("too few file descriptors")};
    }
};

// How a unit came out, kept once the unit itself is gone: its closing line and its row of the
// closing table.
struct Closing {
    QString port;
    QString station;
    double seconds = 0;
    int status = ExitStatus::Success;
    QString result; // the closing line's words, in the operator's language

    QString line() const {
        return QCoreApplication::translate("quorvex::cli", "%1: %2, %3 s")
            .arg(port, result)
            .arg(seconds, 0, 'f', 1);
    }
};

// At the unit's own pace a reply is judged by its words and markers, not by the silence after it:
// a chunk ends at a short silence (a 9600 bit/s line hands a reply on in pieces about 16 ms
// apart, each then a chunk of its own, read on as one stream), so no reply waits for a silence
// before it is judged, and nothing waits before a chunk is handled. --timed keeps the window's
// timing whole.
constexpr int FastSilenceMs = 5; // milliseconds

session::Pacing pacing(session::Pacing pacing, bool timed) {
    pacing.waitInRuns = timed;
    return pacing;
}

// One unit's conversation: its port, its session, what it came to and how long it took. With
// several units side by side every line it prints names its port. Whatever it prints is plain
// text; the unit's words and values in it are masked where they enter (replies::shownReply,
// unitText, the session's problems), with the secrets its frames carried. Data it writes (a
// profile, --json values) is never masked.
class Unit {
public:
    using Done = std::function<void()>;

    Unit(const QString &port, bool named, bool timed, const RunPacing &runPacing, Done done)
        : m_port(port), m_named(named), m_done(std::move(done)),
          m_link(nullptr, timed ? runPacing.timedSilenceMs : FastSilenceMs),
          m_session(
              m_link, [this] { return m_password; }, pacing(runPacing.pacing, timed)) {
        if (runPacing.sleep)
            m_session.setSleep(runPacing.sleep);
        m_clock.start();
        QObject::connect(&m_session, &session::UnitSession::problem, &m_session,
                         [this](const session::Problem &problem) { report(problem); });
        if (!named)
            QObject::connect(&m_session, &session::UnitSession::progressChanged, &m_session,
                             [this] {
                                 if (const auto progress = m_session.progress())
                                     m_progress.show(shown(progress->text));
                             });
    }
    ~Unit() { m_session.close(); }

    const QString &port() const { return m_port; }
    const QByteArray &password() const { return m_password; }
    void setPassword(const QByteArray &password) { m_password = password; }
    session::UnitSession &session() { return m_session; }

    // Opens the port; false (the unit done, status 3) when it does not open.
    bool open() {
        if (const std::optional<session::OpenFailed> failed = m_session.open(portName(m_port))) {
            // The same cause-and-fix text the window gives.
            say(session::withFullStop(failed->message));
            if (!failed->detail.isEmpty())
                sayDetail(failed->detail);
            finish(ExitStatus::PortProblem,
                   {UnitResult::PortLost,
                    Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "port not opened")),
                    QStringLiteral("not opened")});
            return false;
        }
        return true;
    }

    // The secrets its frames carried: what a person never reads of the unit's words.
    const protocol::Secrets &secrets() const { return m_session.log().secrets(); }
    // Text as it may be shown on a terminal.
    static QString shown(const QString &text) { return plainText(text); }
    void say(const QString &message) {
        m_progress.clear();
        if (m_board)
            m_board->clear();
        cli::say(shown(m_named ? QStringLiteral("%1: %2").arg(m_port, message) : message));
        if (m_board)
            m_board->draw();
    }
    // Data on stdout (a profile, a JSON document of values) as it is: masking never alters a
    // value.
    void writeData(const QByteArray &bytes) {
        m_progress.clear();
        writeOut(bytes);
    }
    // One line of results on stdout.
    void print(const QString &line) {
        m_progress.clear();
        if (m_board) // stdout may be the same terminal
            m_board->clear();
        writeOut(shown(m_named ? QStringLiteral("%1: %2").arg(m_port, line) : line).toUtf8() +
                 '\n');
        if (m_board)
            m_board->draw();
    }

    // The unit is done: its status and how it ended.
    void finish(int status, const Ending &ending) {
        if (m_finished)
            return;
        m_finished = true;
        m_progress.clear();
        // A run that a lost port ended ends before the loss is told.
        if (m_session.status().state == session::LinkStatus::State::Lost)
            m_portLost = true;
        m_session.close();
        m_status = m_portLost ? ExitStatus::PortProblem : status;
        m_ending = m_portLost ? Ending::portLost() : ending;
        m_ending.words = {shown(m_ending.words.report), shown(m_ending.words.shown)};
        m_ending.detail = shown(m_ending.detail);
        m_seconds = double(m_clock.elapsed()) / 1000;
        if (m_board)
            m_board->ended(m_line, boardLine(QCoreApplication::translate("quorvex::cli", "%1, %2 s")
                                                 .arg(result())
                                                 .arg(m_seconds, 0, 'f', 1)));
        if (onFinished)
            onFinished(*this);
        m_done();
    }
    bool finished() const { return m_finished; }
    int status() const { return m_status; }
    // The words of its closing line, in the operator's language.
    const QString &result() const { return m_ending.words.shown; }
    const Ending &ending() const { return m_ending; }
    double seconds() const { return m_seconds; }
    Closing closing() const { return {m_port, station, m_seconds, m_status, result()}; }
    // The secrets a report masks in the unit's row: every one its frames carried, and the access
    // password even before a frame went.
    protocol::Secrets rowSecrets() const {
        protocol::Secrets secrets = m_session.log().secrets();
        secrets.add(m_password);
        return secrets;
    }

    // The commands the unit answered, in order, and the one on its way when the run ended.
    QStringList answered;
    QString onItsWay;
    // Said when a stop signal ends the run; nothing when there is nothing to say.
    std::function<QString()> stopNote;

    // In a batch: the unit's own values (its row of a units file, as --set takes them), the
    // station it is to hold, what it was found not to hold, when it started, and what is done
    // with it when it ends (its row of the report).
    qsizetype index = 0; // its place among the run's units
    QStringList sets;
    QList<profile::NamedCommand> commands; // what it is sent, in order
    QString station;
    QStringList differences;
    QDateTime started = QDateTime::currentDateTime();
    std::function<void(Unit &)> onFinished;
    // Its run starts now, once the ports are open and the password was had: its time counts
    // from here.
    void startRun() {
        started = QDateTime::currentDateTime();
        m_clock.start();
    }
    // Its line among several units on the operator's terminal.
    void showOn(UnitBoard *board, int line) {
        m_board = board && board->isOn() ? board : nullptr;
        m_line = line;
        if (!m_board)
            return;
        m_board->set(m_line, boardLine(QString()));
        QObject::connect(&m_session, &session::UnitSession::progressChanged, &m_session, [this] {
            if (const auto progress = m_session.progress(); progress && !m_finished)
                m_board->show(m_line, boardLine(shown(progress->text)));
        });
    }

private:
    QString boardLine(const QString &text) const {
        return station.isEmpty() ? QStringLiteral("%1  %2").arg(m_port, text)
                                 : QStringLiteral("%1  %2  %3").arg(m_port, station, text);
    }
    void report(const session::Problem &problem) {
        if (std::holds_alternative<session::PortLost>(problem)) {
            // Said with the port the operator gave, as the command line named it.
            m_portLost = true;
            say(session::withFullStop(
                session::wording(session::PortLost{m_port}, session::Front::CommandLine)));
            return;
        }
        say(session::withFullStop(session::wording(problem, session::Front::CommandLine)));
    }

    QString m_port;
    bool m_named = false;
    Done m_done;
    QByteArray m_password;
    serial::QtSerialLink m_link;
    session::UnitSession m_session;
    ProgressLine m_progress;
    QElapsedTimer m_clock;
    bool m_portLost = false;
    bool m_finished = false;
    int m_status = ExitStatus::Success;
    Ending m_ending;
    double m_seconds = 0;
    UnitBoard *m_board = nullptr;
    int m_line = 0;
};

// The cause of a read that failed, for a closing line: "refused: PASSWORD ERROR", "no answer to
// PARAMETER2", "port lost".
Ending causeOf(const session::Problem &unmasked, const protocol::Secrets &secrets) {
    const session::Problem problem = session::masked(unmasked, secrets);
    if (const auto *p = std::get_if<session::NoAnswer>(&problem))
        return Ending::of(UnitResult::NoAnswer,
                          Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "no answer to PARAMETER%1"))
                              .arg(p->parameter));
    if (const auto *p = std::get_if<session::Refused>(&problem))
        return Ending::refused(replies::shownReply(p->reply, secrets));
    if (std::holds_alternative<session::PortLost>(problem))
        return Ending::portLost();
    if (const auto *p = std::get_if<session::ConversionError>(&problem))
        return Ending::of(UnitResult::Failed,
                          Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "PARAMETER%1 not read whole"))
                              .arg(p->parameter));
    if (const auto *p = std::get_if<session::IncompleteReply>(&problem)) {
        // What the reply lacked quotes the unit's bytes: the report keeps its English.
        const Words notWhole = Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "%1 not whole: %2"));
        const QString request = QString::fromLatin1(p->request);
        return Ending::of(UnitResult::Failed,
                          {notWhole.report.arg(request, unitWords(p->missingInEnglish)),
                           notWhole.shown.arg(request, unitWords(p->missing))});
    }
    if (std::holds_alternative<session::LineEchoes>(problem))
        return Ending::of(UnitResult::Failed,
                          Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "the line echoes")));
    // No read ends so today; the session's words, in the operator's language, say it.
    const QString words = unitWords(session::wording(problem, session::Front::CommandLine));
    return Ending::of(UnitResult::Failed, {words, words});
}

// The units of a run, each with its own values, and the report of a batch.
struct UnitPlan {
    QString port;
    QStringList sets; // its row of a units file, as --set takes it
    QString station;  // the station number it is to hold
    QString adaptor;  // its adaptor's stable /dev/serial/by-id name, or ""
    QString serial;   // its adaptor's USB serial number, or ""
};
struct Batch {
    QList<UnitPlan> units;
    QStringList settings; // --set: every unit's values, before its own
    QString profileStamp; // which profile the rows were run with
    BatchReport report;   // open when --report names one
    // Units the resumed report says hold, by rows whose texts it masked: which plan each stands
    // for is known only with the access password (masked alike).
    QSet<DoneUnit> maskedDone;

    QString valuesOf(const UnitPlan &plan) const {
        return (settings + plan.sets).join(QStringLiteral("; "));
    }
    // The resumed report says the unit holds, by a row it masked with these secrets.
    bool heldByMaskedRow(const UnitPlan &plan, const protocol::Secrets &secrets) const {
        return !maskedDone.isEmpty() &&
               maskedDone.contains(
                   {plan.port, profileStamp, protocol::masked(valuesOf(plan), secrets)});
    }
};

// The unit's row of the report, as far as its plan and the batch tell it.
ReportRow planRow(const UnitPlan &plan, const Batch &batch) {
    ReportRow row;
    row.port = plan.port;
    row.adaptor = plan.adaptor;
    row.serial = plan.serial;
    row.station = plan.station;
    row.profile = batch.profileStamp;
    row.values = batch.valuesOf(plan);
    return row;
}

ReportRow reportRowOf(const Unit &unit, const UnitPlan &plan, const Batch &batch) {
    ReportRow row = planRow(plan, batch);
    row.station = unit.station;
    row.differences = unit.differences.join(QStringLiteral("; "));
    row.started = unit.started;
    row.seconds = unit.seconds();
    const Ending ending = unit.finished() ? unit.ending() : Ending::stopped();
    row.result = ending.result;
    row.detail = ending.detail;
    return row.masked(unit.rowSecrets());
}

// The widest a port's name pads the closing table's first column: a longer name takes its own
// room on its row, not every row's.
constexpr int MaxPortColumns = 40;

// The closing lines of several units as one table, for the operator's terminal: its columns
// aligned by the terminal's columns, a Chinese character taking two. A table taller than the
// terminal lists the units that did not end well, and counts the others.
QString closingTable(const std::vector<std::optional<Closing>> &closings, int terminalLines) {
    const QString port = QCoreApplication::translate("quorvex::cli", "port");
    const QString station = QCoreApplication::translate("quorvex::cli", "station");
    const QString time = QCoreApplication::translate("quorvex::cli", "time");
    int units = 0;
    int endedWell = 0;
    for (const auto &closing : closings) {
        if (!closing)
            continue;
        ++units;
        endedWell += closing->status == ExitStatus::Success ? 1 : 0;
    }
    const bool fits = units + 2 <= terminalLines;
    const auto listed = [fits](const Closing &closing) {
        return fits || closing.status != ExitStatus::Success;
    };
    int portWidth = terminalColumns(port);
    int stationWidth = terminalColumns(station);
    for (const auto &closing : closings) {
        if (closing && listed(*closing)) {
            portWidth =
                std::max(portWidth, std::min(MaxPortColumns, terminalColumns(closing->port)));
            stationWidth = std::max(stationWidth, terminalColumns(closing->station));
        }
    }
    const int timeWidth = std::max(7, terminalColumns(time));
    QString table = QStringLiteral("%1  %2  %3  %4\n")
                        .arg(paddedRight(port, portWidth), paddedRight(station, stationWidth),
                             paddedLeft(time, timeWidth),
                             QCoreApplication::translate("quorvex::cli", "result"));
    for (const auto &closing : closings) {
        if (!closing || !listed(*closing))
            continue;
        table += QStringLiteral("%1  %2  %3  %4\n")
                     .arg(paddedRight(closing->port, portWidth),
                          paddedRight(closing->station, stationWidth),
                          paddedLeft(QCoreApplication::translate("quorvex::cli", "%1 s")
                                         .arg(closing->seconds, 0, 'f', 1),
                                     timeWidth),
                          closing->result);
    }
    if (!fits)
        table += QCoreApplication::translate(
                     "quorvex::cli", "%1 of %2 units ended well; the table lists the others")
                     .arg(endedWell)
                     .arg(units) +
                 u'\n';
    return table;
}

// Descriptors a running unit holds: its port, the port's lock file, and the wakeup of the thread
// that reads the port.
constexpr int DescriptorsPerUnit = 3;
// Descriptors kept free beside the running units' own: opening a port, diagnosing one that does
// not open and writing the report each take a few for a moment. A thread that finds none free
// for its wakeup ends the whole process.
constexpr int SpareDescriptors = 12;
// The most units run at a time unless --jobs asks for more.
constexpr int MaxDefaultJobs = 256;

// The process's open-file limit and how many of its descriptors are free now; nothing when the
// system does not tell.
struct DescriptorRoom {
    int limit = 0;
    int free = 0;
};
std::optional<DescriptorRoom> descriptorRoom() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::nullopt;
    DIR *folder = ::opendir("/proc/self/fd");
    if (!folder)
        return std::nullopt;
    int open = -1; // the folder's own descriptor
    while (const dirent *entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.')
            ++open;
    }
    ::closedir(folder);
    constexpr rlim_t Plenty = 1 << 20;
    const int soft =
        int(limit.rlim_cur == RLIM_INFINITY ? Plenty : std::min(limit.rlim_cur, Plenty));
    return DescriptorRoom{soft, soft - open};
}

// Runs a command on every unit, at most --jobs of them at a time (by default as many as the
// open-file limit lets run, up to MaxDefaultJobs): the units of the first turn have their ports
// opened, then the access password is taken once (so a prompt never waits for a port that is not
// there), then each run is started by start(), which calls Unit::finish() when the unit is done;
// as each unit ends it is let go and the next waiting one begins. A unit that waits holds nothing
// but its plan. With several units a closing line for each follows (on the operator's terminal a
// table, after a board of what runs). A batch gives the units their own values and writes each
// unit's row to its report as the unit ends. The worst status of them all.
int runUnits(const Invocation &invocation, const RunPacing &pacing,
             const std::function<void(Unit &)> &start, Batch *batch = nullptr) {
    QList<UnitPlan> plans;
    if (batch) {
        plans = batch->units;
    } else {
        for (const QString &port : invocation.ports)
            plans.append(UnitPlan{port, {}, {}, {}, {}});
    }
    const qsizetype count = plans.size();
    QEventLoop loop;
    const bool named = count > 1;
    UnitBoard board{int(count)};
    // Ports that do not open are each told with the ports present: one look serves a run of them.
    const serial::PortListReuse portList;

    // How many run at a time: what was asked, as far as the open-file limit lets them run.
    const std::optional<DescriptorRoom> room = descriptorRoom();
    const int fit =
        room ? std::max(1, (room->free - SpareDescriptors) / DescriptorsPerUnit) : MaxDefaultJobs;
    int jobs = invocation.jobs > 0 ? invocation.jobs : std::min(fit, MaxDefaultJobs);
    if (jobs > fit && count > fit) {
        say(QCoreApplication::translate("quorvex::cli",
                                        "At most %1 units run at a time: the open-file limit "
                                        "(ulimit -n %2) lets no more run")
                .arg(fit)
                .arg(room ? room->limit : 0));
        jobs = fit;
    }

    std::vector<std::optional<Closing>> closings(static_cast<size_t>(count));
    std::vector<std::unique_ptr<Unit>> running; // opened, and running once the password is had
    qsizetype next = 0;                         // the next plan to begin
    int heldByReport = 0;     // units a masked row of the resumed report says hold
    bool shortOfRoom = false; // no descriptor free for another unit, and none running
    std::optional<QByteArray> password;
    protocol::Secrets secrets; // the batch's access password, for the rows of units not begun
    int signal = 0;
    // Rows are written as units end and synced to the disk once at the end of that turn of the
    // loop: a run of ports that fail to open costs one sync, not one each.
    std::optional<QString> reportFailure;
    bool unsynced = false;
    const auto writeRow = [&](const ReportRow &row) {
        if (!batch || !batch->report.isOpen() || reportFailure)
            return;
        if ((reportFailure = batch->report.write(row, false)))
            say(QCoreApplication::translate(
                    "quorvex::cli", "The report could not be written: %1; the batch goes on")
                    .arg(*reportFailure));
        unsynced = !reportFailure;
    };
    const auto syncRows = [&](bool last = false) {
        if (!std::exchange(unsynced, false) || !(reportFailure = batch->report.sync()))
            return;
        say((last ? QCoreApplication::translate("quorvex::cli",
                                                "The report could not be written: %1")
                  : QCoreApplication::translate(
                        "quorvex::cli", "The report could not be written: %1; the batch goes on"))
                .arg(*reportFailure));
    };
    // Units let go when they end, on the next turn of the loop: never inside their own signals.
    bool reapPosted = false;
    std::function<void()> reap;
    const auto postReap = [&] {
        if (!std::exchange(reapPosted, true))
            QMetaObject::invokeMethod(
                &loop, [&] { reap(); }, Qt::QueuedConnection);
    };
    const auto makeUnit = [&](qsizetype index) {
        const UnitPlan &plan = plans[index];
        auto unit = std::make_unique<Unit>(plan.port, named, invocation.timed, pacing, postReap);
        unit->index = index;
        unit->sets = plan.sets;
        unit->station = plan.station;
        unit->onFinished = [&, index](Unit &done) {
            closings[size_t(index)] = done.closing();
            if (batch)
                writeRow(reportRowOf(done, plans[index], *batch));
        };
        unit->showOn(&board, int(index));
        return unit;
    };
    const auto begin = [&](Unit &unit) {
        unit.setPassword(*password);
        unit.startRun();
        start(unit);
    };
    // Begins waiting units while there is a turn and a descriptor for them.
    const auto fill = [&] {
        while (next < count && signal == 0 && qsizetype(running.size()) < jobs) {
            if (password && batch && batch->heldByMaskedRow(plans[next], secrets)) {
                ++heldByReport;
                ++next;
                continue;
            }
            if (const std::optional<DescriptorRoom> now = descriptorRoom();
                now && now->free < DescriptorsPerUnit + SpareDescriptors) {
                // A unit that ends frees its own; with none running, none will come.
                shortOfRoom = running.empty();
                return;
            }
            std::unique_ptr<Unit> unit = makeUnit(next++);
            if (!unit->open())
                continue; // ended, and told
            if (password)
                begin(*unit);
            if (!unit->finished())
                running.push_back(std::move(unit));
        }
    };
    reap = [&] {
        reapPosted = false;
        std::erase_if(running, [](const std::unique_ptr<Unit> &unit) { return unit->finished(); });
        if (password)
            fill(); // else the first turn's ports are still being opened
        syncRows();
        if (password && running.empty() && (next >= count || shortOfRoom || signal != 0))
            loop.quit();
    };

    // A password file is read first: its errors are the command line's. A prompt waits until a
    // port is open.
    std::optional<std::variant<AccessPasswordChoice, QString>> choice;
    if (!invocation.passwordFile.isEmpty())
        choice = chooseAccessPassword(invocation.passwordFile);
    if (!choice || std::holds_alternative<AccessPasswordChoice>(*choice))
        fill();
    if (!choice && !running.empty())
        choice = chooseAccessPassword(invocation.passwordFile);
    if (const QString *error = choice ? std::get_if<QString>(&*choice) : nullptr) {
        syncRows(true);
        say(*error);
        return ExitStatus::Usage;
    }
    // From here a stop closes the ports first; before, the prompt has its own way back.
    app::TerminationSignals stop;
    QObject::connect(&stop, &app::TerminationSignals::received, &loop, [&](int number) {
        signal = number;
        loop.quit();
    });
    if (choice) {
        password = std::get<AccessPasswordChoice>(*choice).password;
        secrets.add(*password);
        // The first turn's units begin, but a unit a masked row of the report says holds.
        std::erase_if(running, [&](const std::unique_ptr<Unit> &unit) {
            if (!batch || !batch->heldByMaskedRow(plans[unit->index], secrets))
                return false;
            ++heldByReport;
            board.remove(int(unit->index));
            return true;
        });
        for (const std::unique_ptr<Unit> &unit : running)
            begin(*unit);
        std::erase_if(running, [](const std::unique_ptr<Unit> &unit) { return unit->finished(); });
        fill();
    }
    syncRows();
    if (!running.empty())
        loop.exec();

    // Stopped: the units running say what they leave undone and get their rows; the units that
    // waited get theirs, not run, synced once.
    for (const std::unique_ptr<Unit> &unit : running) {
        if (unit->finished())
            continue;
        if (unit->stopNote) {
            if (const QString note = unit->stopNote(); !note.isEmpty())
                unit->say(note);
        }
        unit->finish(ExitStatus::UnitProblem, Ending::stopped());
    }
    running.clear();
    const Ending notBegun = shortOfRoom ? Ending::shortOfDescriptors() : Ending::stopped();
    if (shortOfRoom && next < count) {
        const std::optional<DescriptorRoom> now = descriptorRoom();
        say(QCoreApplication::translate(
                "quorvex::cli", "Too few file descriptors are free to open another port (%1 of "
                                "the %2 this process may open are in use): %3 units were not run; "
                                "raise the limit with ulimit -n")
                .arg(now ? now->limit - now->free : 0)
                .arg(now ? now->limit : 0)
                .arg(count - next));
    }
    for (qsizetype index = next; index < count; ++index) {
        const UnitPlan &plan = plans[index];
        if (password && batch && batch->heldByMaskedRow(plan, secrets)) {
            ++heldByReport;
            continue;
        }
        closings[size_t(index)] = Closing{
            plan.port, plan.station, 0,
            shortOfRoom ? ExitStatus::PortProblem : ExitStatus::UnitProblem, notBegun.words.shown};
        if (batch) {
            ReportRow row = planRow(plan, *batch);
            row.result = notBegun.result;
            row.detail = notBegun.detail;
            writeRow(row.masked(secrets));
        }
    }
    syncRows(true);
    if (heldByReport > 0)
        say(QCoreApplication::translate(
                "quorvex::cli",
                "%1 more units hold the profile and their values by %2, whose rows show the "
                "access password masked; they were not run")
                .arg(heldByReport)
                .arg(invocation.resumeReport));

    int worst = ExitStatus::Success;
    for (const std::optional<Closing> &closing : closings) {
        if (!closing)
            continue;
        worst = std::max(worst, closing->status);
        if (named && !board.isOn())
            say(closing->line());
    }
    if (board.isOn()) {
        board.clear();
        std::fputs(qPrintable(plainText(closingTable(closings, terminalSize().lines))), stderr);
    }
    if (reportFailure && worst == ExitStatus::Success)
        worst = ExitStatus::UnitProblem;
    if (signal != 0)
        return ExitStatus::signalled(signal);
    return worst;
}

std::variant<profile::Profile, int> loadProfileFile(const QString &path) {
    bool gbk = false;
    profile::ReadResult read = profile::loadProfile(path, &gbk);
    if (gbk && std::holds_alternative<profile::Profile>(read))
        say(QCoreApplication::translate("quorvex::cli", "%1 was read as GBK text").arg(path));
    if (const auto *error = std::get_if<profile::ProfileError>(&read)) {
        say(error->message);
        return ExitStatus::Usage;
    }
    return std::get<profile::Profile>(std::move(read));
}

session::ReadPace paceOf(const Invocation &invocation) {
    return invocation.timed ? session::ReadPace::Timed : session::ReadPace::Fast;
}

// The keys of the alarm texts a read could not read whole: "alarmText.IN1, alarmText.IN2".
QString textKeys(const QList<int> &sources) {
    QStringList keys;
    for (int source : sources)
        keys << profile::alarmTextSetting(source)->key;
    return keys.join(QStringLiteral(", "));
}

// Why a read did not bring every reply whole, for a closing line.
Ending readCause(const session::ReadUnitOutcome &read, const protocol::Secrets &secrets) {
    if (read.failure)
        return causeOf(*read.failure, secrets);
    if (!read.conversionErrors.isEmpty())
        return causeOf(read.conversionErrors.first(), secrets);
    if (!read.stopped && !read.textsNotWhole.isEmpty())
        return Ending::of(UnitResult::Failed,
                          Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "%1 not read whole"))
                              .arg(textKeys(read.textsNotWhole)));
    return Ending::stopped();
}

// Reads the unit; then() gets the profile it read when every reply was read whole (for a check,
// when every reply but some alarm texts was: the profile leaves those unknown). A read that was
// not whole ends the unit (status 1, its cause on the closing line) after failed() said what it
// leaves undone; the problem itself was said as it happened.
void readUnit(const Invocation &invocation, Unit &unit,
              const std::function<void(const profile::Profile &)> &then, const QString &failed,
              bool textsMayBeUnknown = false) {
    QObject::connect(
        &unit.session(), &session::UnitSession::runFinished, &unit.session(),
        [&unit, then, failed, textsMayBeUnknown](session::RunKind run) {
            if (run != session::RunKind::ReadUnit)
                return;
            const session::ReadUnitOutcome &read = *unit.session().lastRead();
            if (read.whole() || (textsMayBeUnknown && read.settingsWhole()))
                return then(read.profile);
            // A failure was said as it happened; a read in part says what it
            // leaves undone.
            if (read.settingsWhole() && !read.textsNotWhole.isEmpty())
                unit.say(QCoreApplication::translate("quorvex::cli",
                                                     "The unit's replies were not whole for %1")
                             .arg(textKeys(read.textsNotWhole)));
            if (!read.failure && !read.stopped && !failed.isEmpty())
                unit.say(failed);
            unit.finish(ExitStatus::UnitProblem, readCause(read, unit.secrets()));
        });
    unit.session().readUnit(paceOf(invocation));
}

int runPorts(const Invocation &invocation) {
    const QList<serial::PortInfo> ports = listPorts();
    writeOut(invocation.json ? portsJson(ports) : portLines(ports));
    if (ports.isEmpty() && !invocation.json)
        say(QCoreApplication::translate("quorvex::cli", "No serial port found"));
    return ExitStatus::Success;
}

int runRead(const Invocation &invocation, const RunPacing &pacing) {
    const bool several = invocation.ports.size() > 1;
    if (several && invocation.file.isEmpty()) {
        say(QCoreApplication::translate(
            "quorvex::cli",
            "Several units need -o FOLDER: each profile goes to a file of its own"));
        return ExitStatus::Usage;
    }
    // Where each unit's profile goes: the file, or PORT.profile in the folder.
    const auto target = [&invocation, several](const QString &port) {
        if (!several)
            return invocation.file;
        return QDir(invocation.file)
            .filePath(QFileInfo(port).fileName() + QStringLiteral(".profile"));
    };
    if (several) {
        // Two ports of one file name (/a/unit.tty, /b/unit.tty) would write one profile.
        QMap<QString, QString> portOf;
        for (const QString &port : invocation.ports) {
            const QString file = target(port);
            if (portOf.contains(file)) {
                say(QCoreApplication::translate(
                        "quorvex::cli", "The ports %1 and %2 would both be saved to %3; read them "
                                        "one at a time, each with its own -o FILE")
                        .arg(portOf.value(file), port, file));
                return ExitStatus::Usage;
            }
            portOf.insert(file, port);
        }
    }
    if (!invocation.file.isEmpty()) {
        // Said before the read, not after it.
        if (const auto fault = profile::profileTargetFault(invocation.file); fault && !several) {
            say(QCoreApplication::translate("quorvex::cli", "Cannot save %1: %2")
                    .arg(invocation.file, *fault));
            return ExitStatus::Usage;
        }
        const QFileInfo folder(several ? QFileInfo(invocation.file).absoluteFilePath()
                                       : QFileInfo(invocation.file).absolutePath());
        if (!folder.isDir() || !folder.isWritable()) {
            say((folder.isDir()
                     ? QCoreApplication::translate(
                           "quorvex::cli", "Cannot save %1: the folder %2 cannot be written to")
                     : QCoreApplication::translate("quorvex::cli",
                                                   "Cannot save %1: the folder %2 does not exist"))
                    .arg(invocation.file, folder.filePath()));
            return ExitStatus::Usage;
        }
    }
    const QString failed =
        invocation.file.isEmpty()
            ? QCoreApplication::translate("quorvex::cli",
                                          "A reply could not be read whole; no profile "
                                          "was written")
            : QCoreApplication::translate("quorvex::cli",
                                          "A reply could not be read whole; no profile "
                                          "was saved, a file that was there is untouched");
    return runUnits(invocation, pacing, [&, failed](Unit &unit) {
        readUnit(
            invocation, unit,
            [&](profile::Profile read) {
                // A text the unit holds that could not go back into a frame is no value of a
                // profile: left out, and said.
                QStringList leftOut;
                for (int source = 0; source < profile::AlarmTextCount; ++source) {
                    const profile::Setting &setting = *profile::alarmTextSetting(source);
                    const std::optional<profile::Value> text = read.value(setting);
                    if (text && profile::checkValue(setting, *text)) {
                        read.remove(setting);
                        leftOut << setting.key;
                    }
                }
                if (!leftOut.isEmpty()) {
                    unit.say(QCoreApplication::translate(
                                 "quorvex::cli", "Left out, the unit's text could not be sent back "
                                                 "as it is: %1")
                                 .arg(leftOut.join(QStringLiteral(", "))));
                }
                if (const auto invalid = profile::validateProfile(read)) {
                    // The message quotes the unit's value.
                    unit.say(QCoreApplication::translate("quorvex::cli",
                                                         "The unit's settings make no profile: %1")
                                 .arg(protocol::masked(invalid->message, unit.secrets())));
                    return unit.finish(
                        ExitStatus::UnitProblem,
                        Ending::of(UnitResult::Failed,
                                   Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "no profile"))));
                }
                const QString file = target(unit.port());
                if (file.isEmpty()) {
                    if (!invocation.json)
                        unit.writeData(profile::writeProfile(read));
                } else if (const auto error = profile::saveProfile(file, read)) {
                    unit.say(*error);
                    return unit.finish(
                        ExitStatus::UnitProblem,
                        Ending::of(UnitResult::Failed,
                                   Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "not saved"))));
                } else if (::isatty(STDERR_FILENO)) {
                    unit.say(
                        QCoreApplication::translate("quorvex::cli", "The profile was saved to %1")
                            .arg(file));
                }
                if (invocation.json)
                    unit.writeData(profileJson(read));
                unit.finish(ExitStatus::Success,
                            Ending::of(UnitResult::Holds,
                                       Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "read"))));
            },
            failed);
    });
}

// Why a KEY=VALUE is refused: as --set says it ("--set: no setting is called 'x'"), and as a
// units file's cell does ("no setting is called 'x'").
struct SetRefusal {
    QString option;
    QString cell;
};

// The profile with the --set values in place of the file's, and the clock they ask for; the
// reason when a key or a value is refused.
std::variant<std::pair<profile::Profile, std::optional<QDateTime>>, SetRefusal>
withSettings(profile::Profile wanted, std::optional<QDateTime> clock, const QStringList &settings);

// The profile FILE with the --set values, or the exit status when it cannot be had (said).
std::variant<std::pair<profile::Profile, std::optional<QDateTime>>, int>
wantedProfile(const Invocation &invocation, const char *command) {
    const auto loaded = loadProfileFile(invocation.file);
    if (const int *status = std::get_if<int>(&loaded))
        return *status;
    const std::optional<QDateTime> clock =
        invocation.setClock ? std::optional(QDateTime::currentDateTime()) : std::nullopt;
    auto set = withSettings(std::get<profile::Profile>(loaded), clock, invocation.settings);
    QString why =
        std::holds_alternative<SetRefusal>(set) ? std::get<SetRefusal>(set).option : QString();
    if (why.isEmpty() && invocation.command == Command::Verify && std::get<0>(set).second)
        why = QCoreApplication::translate("quorvex::cli", "verify cannot compare the clock");
    if (!why.isEmpty()) {
        say(why); // also the message of a JSON error
        std::fprintf(stderr, "%s\n",
                     qPrintable(tryHelp(QStringLiteral("quorvex %1").arg(QLatin1String(command)))));
        return ExitStatus::Usage;
    }
    return std::get<0>(std::move(set));
}

// The unit's values as a units file's row gives them, over the profile and the --set values; for
// verify without the clock, which it cannot compare.
std::pair<profile::Profile, std::optional<QDateTime>>
unitWanted(const std::pair<profile::Profile, std::optional<QDateTime>> &wanted, const Unit &unit,
           Command command) {
    QStringList sets = unit.sets;
    if (command == Command::Verify)
        sets.removeIf([](const QString &set) { return set.startsWith(QLatin1String("clock=")); });
    const auto set = withSettings(wanted.first, wanted.second, sets);
    // Every row was checked against these very values before anything was sent.
    return std::holds_alternative<SetRefusal>(set) ? wanted : std::get<0>(set);
}

// Whether two names are one file: the same file when both are there, else the same path.
bool sameFile(const QString &a, const QString &b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Why --report names a file the run reads (the units file, the profile, the password file), or
// nothing: a report's rows appended to it would spoil it for every later run.
std::optional<QString> reportTakesAFileOfTheRun(const Invocation &invocation) {
    const QString &report = invocation.reportFile;
    if (report.isEmpty() || report == QLatin1String("-"))
        return std::nullopt;
    const struct {
        const QString &file;
        const char *why;
    } read[] = {
        {invocation.unitsFile,
         QT_TRANSLATE_NOOP("quorvex::cli",
                           "--report %1 is the units file: a report needs a file of its own")},
        {invocation.file,
         QT_TRANSLATE_NOOP("quorvex::cli",
                           "--report %1 is the profile: a report needs a file of its own")},
        {invocation.passwordFile,
         QT_TRANSLATE_NOOP("quorvex::cli",
                           "--report %1 is the password file: a report needs a file of its own")},
    };
    for (const auto &file : read) {
        if (!file.file.isEmpty() && sameFile(report, file.file))
            return QCoreApplication::translate("quorvex::cli", file.why).arg(report);
    }
    return std::nullopt;
}

// The batch of a units file, a report or a resumed report: the units, each with its own values,
// checked whole before anything is sent; the exit status when there is nothing to run (said).
// Without those options, no batch: the --port units alone.
std::variant<std::unique_ptr<Batch>, int>
planBatch(const Invocation &invocation,
          const std::pair<profile::Profile, std::optional<QDateTime>> &wanted,
          const char *command) {
    if (invocation.unitsFile.isEmpty() && invocation.reportFile.isEmpty())
        return std::unique_ptr<Batch>();
    auto batch = std::make_unique<Batch>();
    batch->settings = invocation.settings;
    const auto usage = [command](const QString &why) {
        say(why);
        std::fprintf(stderr, "%s\n",
                     qPrintable(tryHelp(QStringLiteral("quorvex %1").arg(QLatin1String(command)))));
        return ExitStatus::Usage;
    };
    // The report is written to: never one of the files the batch is read from.
    if (const std::optional<QString> why = reportTakesAFileOfTheRun(invocation))
        return usage(*why);
    if (invocation.unitsFile.isEmpty()) {
        for (const QString &port : invocation.ports)
            batch->units.append(UnitPlan{port, {}, {}, {}, {}});
    } else {
        UnitsChecks checks;
        checks.settings = [&wanted](const QStringList &sets) -> std::optional<QString> {
            const auto set = withSettings(wanted.first, wanted.second, sets);
            if (const SetRefusal *why = std::get_if<SetRefusal>(&set))
                return why->cell;
            return std::nullopt;
        };
        checks.device = [](const QString &port) { return serial::realDevice(portName(port)); };
        const auto units = readUnitsFile(invocation.unitsFile, checks);
        if (const QString *why = std::get_if<QString>(&units))
            return usage(*why);
        if (std::get<UnitsFile>(units).readAsGbk)
            say(QCoreApplication::translate("quorvex::cli", "%1 was read as GBK text")
                    .arg(invocation.unitsFile));
        for (const UnitRow &row : std::get<UnitsFile>(units).rows)
            batch->units.append(UnitPlan{row.port, row.sets, {}, {}, {}});
    }
    // Which settings the rows are run with, as the profile already read holds them (a comment
    // added to the file changes nothing): a resumed batch runs again every unit whose row was run
    // with others.
    batch->profileStamp = profileStamp(invocation.file, profile::writeProfile(wanted.first));
    if (!invocation.resumeReport.isEmpty()) {
        const auto done = readDoneUnits(invocation.resumeReport);
        if (const QString *why = std::get_if<QString>(&done))
            return usage(QCoreApplication::translate("quorvex::cli", "Cannot resume from %1: %2")
                             .arg(invocation.resumeReport, *why));
        const qsizetype all = batch->units.size();
        const QSet<DoneUnit> &held = std::get<QSet<DoneUnit>>(done);
        batch->units.removeIf([&](const UnitPlan &plan) {
            return held.contains({plan.port, batch->profileStamp, batch->valuesOf(plan)});
        });
        // A row whose texts show the access password masked is matched once it is known.
        for (const DoneUnit &unit : held) {
            if (unit.values.contains(QLatin1StringView(protocol::SecretMask)))
                batch->maskedDone.insert(unit);
        }
        if (batch->units.isEmpty()) {
            say(QCoreApplication::translate(
                    "quorvex::cli",
                    "Every unit holds the profile and its values by %1; nothing to run")
                    .arg(invocation.resumeReport));
            return ExitStatus::Success;
        }
        say(QCoreApplication::translate(
                "quorvex::cli",
                "%1 of %2 units hold the profile and their values by %3; running the "
                "other %4")
                .arg(all - batch->units.size())
                .arg(all)
                .arg(invocation.resumeReport)
                .arg(batch->units.size()));
    }
    // Each adaptor by its stable name and serial number, for the report: one look at the stable
    // names, and each port's own identity, never every port of the computer for each unit.
    const QHash<QString, QString> stableNames = serial::stableNames();
    for (UnitPlan &plan : batch->units) {
        const auto own = withSettings(wanted.first, wanted.second, plan.sets);
        if (const auto *values = std::get_if<0>(&own))
            plan.station = values->first.text(form::Control::Edit1).value_or(QString());
        const QString device = portName(plan.port);
        plan.adaptor = stableNames.value(serial::realDevice(device));
        plan.serial = serial::PortWatcher::identify(device).serialNumber;
    }
    if (!invocation.reportFile.isEmpty()) {
        if (const std::optional<QString> why = batch->report.open(invocation.reportFile))
            return usage(
                QCoreApplication::translate("quorvex::cli", "Cannot write the report %1: %2")
                    .arg(invocation.reportFile, *why));
        if (!batch->report.mended().isEmpty())
            say(batch->report.mended());
    }
    return batch;
}

int runVerify(const Invocation &invocation, const RunPacing &pacing) {
    const auto got = wantedProfile(invocation, "verify");
    if (const int *status = std::get_if<int>(&got))
        return *status;
    auto planned = planBatch(invocation, std::get<0>(got), "verify");
    if (const int *status = std::get_if<int>(&planned))
        return *status;
    Batch *batch = std::get<std::unique_ptr<Batch>>(planned).get();
    return runUnits(
        invocation, pacing,
        [&](Unit &unit) {
            const profile::Profile wanted =
                unitWanted(std::get<0>(got), unit, Command::Verify).first;
            readUnit(
                invocation, unit,
                [&invocation, &unit, wanted](const profile::Profile &read) {
                    QList<profile::Difference> differences;
                    QStringList notRead;
                    for (const profile::Difference &difference : profile::compare(wanted, read)) {
                        if (difference.unitKnown)
                            differences << difference;
                        else
                            notRead << difference.key;
                    }
                    if (invocation.json)
                        unit.writeData(differencesJson(differences, notRead));
                    for (const profile::Difference &difference : differences) {
                        // A person reads the window's label and the key; the report keeps the key.
                        const auto line = [&](const QString &name) {
                            return Words::of(
                                       QT_TRANSLATE_NOOP("quorvex::cli", "%1: profile %2, unit %3"))
                                .arg(name, shownValue(difference.wantedText, unit.secrets()),
                                     shownValue(difference.unitText, unit.secrets()));
                        };
                        if (!invocation.json)
                            unit.print(line(profile::labelAndKey(difference.key)).shown);
                        unit.differences << line(difference.key).report;
                    }
                    if (!notRead.isEmpty()) {
                        unit.say(QCoreApplication::translate(
                                     "quorvex::cli", "Not read from the unit, so not compared: %1")
                                     .arg(notRead.join(QStringLiteral(", "))));
                    }
                    unit.say(profile::differenceSummary(differences));
                    if (differences.isEmpty())
                        return unit.finish(
                            ExitStatus::Success,
                            Ending::of(UnitResult::Holds,
                                       Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "matches"))));
                    // The summary's words, every difference here being one the unit reported.
                    const Words differ =
                        differences.size() == 1
                            ? Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "1 setting differs"))
                            : Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "%1 settings differ"))
                                  .arg(differences.size());
                    unit.finish(ExitStatus::UnitProblem, Ending::of(UnitResult::Differs, differ));
                },
                QCoreApplication::translate(
                    "quorvex::cli", "A reply could not be read whole; nothing was compared"));
        },
        batch);
}

// The window's refusal of a frame the serial line cannot take in one piece, for the first command
// whose frame is longer than that; nothing when every frame fits.
std::optional<QString> frameTooLong(const QByteArray &password,
                                    const QList<profile::NamedCommand> &commands) {
    for (const profile::NamedCommand &named : commands) {
        const qsizetype length = protocol::assembleFrame(password, named.command).size();
        if (length > protocol::MaxFrameLength)
            return session::wording(session::FrameTooLong{length}, session::Front::CommandLine);
    }
    return std::nullopt;
}

// What a run of commands says: each answer as it comes, and the end of a run the unit did not
// refuse (a refusal the session reports itself, and the unit's closing line gives its words).
struct SendWords {
    std::function<void(Unit &, const QString &name, const QByteArray &reply)> answer;
    std::function<void(Unit &, const profile::SendAllResult &)> end;
};

// The commands a unit of the run is sent.
using CommandsOf = std::function<QList<profile::NamedCommand>(Unit &)>;

// Sends the commands as the window's Send all does, stopping at the first the unit refuses; the
// exit status. A stop signal names what went before it.
int sendAll(const Invocation &invocation, const RunPacing &pacing, const CommandsOf &commandsOf,
            const session::SendAllOptions &options, const SendWords &words,
            Batch *batch = nullptr) {
    return runUnits(
        invocation, pacing,
        [&](Unit &unit) {
            unit.commands = commandsOf(unit);
            const QList<profile::NamedCommand> &commands = unit.commands;
            // Refused whole before anything goes: a frame longer than the line takes would go cut.
            if (const auto refusal = frameTooLong(unit.password(), commands)) {
                unit.say(*refusal);
                return unit.finish(
                    ExitStatus::Usage,
                    Ending::of(UnitResult::Failed,
                               Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "not sent"))));
            }
            unit.stopNote = [&unit] {
                const QList<profile::NamedCommand> &commands = unit.commands;
                if (unit.session().run() != session::RunKind::SendAll)
                    return QString();
                const qsizetype answered = unit.answered.size();
                const QString sent = unit.answered.join(QStringLiteral(", "));
                // The command on its way when the run stopped, if any.
                const QString next =
                    answered < commands.size() ? commands[answered].name : QString();
                if (answered == 0 && next.isEmpty())
                    return QCoreApplication::translate(
                        "quorvex::cli", "Stopped before the unit answered any command. Running "
                                        "apply again finishes the unit.");
                if (answered == 0)
                    return QCoreApplication::translate(
                               "quorvex::cli",
                               "Stopped before the unit answered any command; %1 may have "
                               "reached the unit too. Running apply again finishes the unit.")
                        .arg(next);
                if (next.isEmpty())
                    return QCoreApplication::translate(
                               "quorvex::cli",
                               "Stopped; sent and answered: %1. Running apply again "
                               "finishes the unit.")
                        .arg(sent);
                return QCoreApplication::translate(
                           "quorvex::cli",
                           "Stopped; sent and answered: %1; %2 may have reached the unit "
                           "too. Running apply again finishes the unit.")
                    .arg(sent, next);
            };
            QObject::connect(&unit.session(), &session::UnitSession::answered, &unit.session(),
                             [&unit, &words](const QString &name, const QByteArray &reply) {
                                 unit.answered << name;
                                 words.answer(unit, name, reply);
                             });
            QObject::connect(
                &unit.session(), &session::UnitSession::runFinished, &unit.session(),
                [&unit, &words](session::RunKind run) {
                    if (run != session::RunKind::SendAll)
                        return; // the check's read after it is a run of its own
                    const profile::SendAllResult &result = unit.session().lastSendAll()->result;
                    if (result.refused)
                        return unit.finish(ExitStatus::UnitProblem,
                                           Ending::refused(replies::shownReply(
                                               result.refused->reply, unit.secrets())));
                    if (!result.echoed.isEmpty()) // the session has said so
                        return unit.finish(ExitStatus::UnitProblem,
                                           causeOf(session::LineEchoes{}, unit.secrets()));
                    words.end(unit, result);
                });
            unit.session().sendAll(commands, options);
        },
        batch);
}

// The check that ends an apply: reads the unit at its own pace and names each setting sent that
// the unit does not hold ("station: sent 077, the unit holds 001") and each it did not report
// (an alarm text whose reply carried no marker: not checked, never held).
void checkHeld(const Invocation &invocation, Unit &unit, const profile::Profile &sent) {
    readUnit(
        invocation, unit,
        [&unit, sent](const profile::Profile &held) {
            QStringList notHeld;
            QStringList notChecked;
            for (const profile::Difference &difference : profile::compare(sent, held)) {
                if (!difference.unitKnown) {
                    notChecked << difference.key;
                    continue;
                }
                notHeld << difference.key;
                const Words line =
                    Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "%1: sent %2, the unit holds %3"))
                        .arg(difference.key, shownValue(difference.wantedText, unit.secrets()),
                             shownValue(difference.unitText, unit.secrets()));
                unit.print(line.shown);
                unit.differences << line.report;
            }
            if (!notChecked.isEmpty()) {
                unit.say(QCoreApplication::translate(
                             "quorvex::cli", "Not checked, the unit did not report them whole: %1")
                             .arg(notChecked.join(QStringLiteral(", "))));
                unit.differences
                    << QStringLiteral("not checked: %1").arg(notChecked.join(QStringLiteral(", ")));
            }
            if (notHeld.isEmpty() && notChecked.isEmpty()) {
                unit.say(QCoreApplication::translate("quorvex::cli",
                                                     "The unit holds every setting sent."));
                return unit.finish(ExitStatus::Success,
                                   Ending::of(UnitResult::Holds, Words::of(QT_TRANSLATE_NOOP(
                                                                     "quorvex::cli", "applied"))));
            }
            if (!notHeld.isEmpty()) {
                unit.say(
                    QCoreApplication::translate(
                        "quorvex::cli", "Sent, but the unit does not hold %1 of the settings sent.")
                        .arg(notHeld.size()));
                return unit.finish(
                    ExitStatus::UnitProblem,
                    Ending::of(UnitResult::Differs,
                               Words::of(QT_TRANSLATE_NOOP(
                                             "quorvex::cli",
                                             "the unit does not hold %1 of the settings sent"))
                                   .arg(notHeld.size())));
            }
            unit.say(QCoreApplication::translate("quorvex::cli",
                                                 "Sent, but %1 of the settings sent not checked.")
                         .arg(notChecked.size()));
            unit.finish(
                ExitStatus::UnitProblem,
                Ending::of(UnitResult::Differs,
                           Words::of(QT_TRANSLATE_NOOP("quorvex::cli",
                                                       "%1 of the settings sent not checked"))
                               .arg(notChecked.size())));
        },
        QCoreApplication::translate(
            "quorvex::cli", "Sent, but the check could not read the unit whole: run verify to see "
                            "what it holds"),
        true);
}

// The profile with the --set values in place of the file's, and the clock they ask for; the
// reason when a key or a value is refused.
std::variant<std::pair<profile::Profile, std::optional<QDateTime>>, SetRefusal>
withSettings(profile::Profile wanted, std::optional<QDateTime> clock, const QStringList &settings) {
    for (const QString &setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        const QString key = setting.left(equals);
        const QString value = equals < 0 ? QString() : setting.mid(equals + 1);
        if (equals <= 0)
            return SetRefusal{
                QCoreApplication::translate("quorvex::cli", "--set takes KEY=VALUE, not '%1'")
                    .arg(setting),
                QCoreApplication::translate("quorvex::cli", "takes KEY=VALUE, not '%1'")
                    .arg(setting)};
        if (key == QLatin1String("clock")) {
            // "now", or the clock's ten digits YYMMDDhhmm.
            const QDateTime given =
                QDateTime::fromString(QStringLiteral("20") + value, QStringLiteral("yyyyMMddHHmm"));
            if (value == QLatin1String("now"))
                clock = QDateTime::currentDateTime();
            else if (value.size() == 10 && given.isValid())
                clock = given;
            else
                return SetRefusal{
                    QCoreApplication::translate("quorvex::cli",
                                                "--set clock takes now or YYMMDDhhmm, not '%1'")
                        .arg(value),
                    QCoreApplication::translate("quorvex::cli",
                                                "clock takes now or YYMMDDhhmm, not '%1'")
                        .arg(value)};
            continue;
        }
        const profile::Setting *found = profile::settingForKey(key);
        if (!found)
            return SetRefusal{
                QCoreApplication::translate("quorvex::cli", "--set: no setting is called '%1'")
                    .arg(key),
                QCoreApplication::translate("quorvex::cli", "no setting is called '%1'").arg(key)};
        const auto parsed = profile::valueFromText(*found, value);
        if (const QString *why = std::get_if<QString>(&parsed))
            return SetRefusal{QCoreApplication::translate("quorvex::cli", "--set: %1").arg(*why),
                              *why};
        wanted.set(*found, std::get<profile::Value>(parsed));
    }
    return std::pair(wanted, clock);
}

int runApply(const Invocation &invocation, const RunPacing &pacing) {
    const auto got = wantedProfile(invocation, "apply");
    if (const int *status = std::get_if<int>(&got))
        return *status;
    const auto &wanted = std::get<0>(got);
    // Before the port: a blank station or threshold would zero the unit's.
    if (const QStringList blank = wanted.first.blankKeys(); !blank.isEmpty()) {
        say(QCoreApplication::translate("quorvex::cli", "%1: %2; nothing was sent")
                .arg(invocation.file, profile::blankText(blank)));
        return ExitStatus::Usage;
    }
    auto planned = planBatch(invocation, wanted, "apply");
    if (const int *status = std::get_if<int>(&planned))
        return *status;
    session::SendAllOptions options;
    options.timed = invocation.timed;
    // Unchecked, only the unit's own words say what it did with each command.
    options.onlyKnownWords = invocation.noCheck;
    const SendWords words{
        [](Unit &unit, const QString &name, const QByteArray &reply) {
            const QString shown = reply.isEmpty()
                                      ? QCoreApplication::translate("quorvex::cli", "(no reply)")
                                      : unitText(reply, unit.secrets()).replace(u'\n', u' ');
            unit.print(QStringLiteral("%1: %2").arg(name, shown));
        },
        [&invocation, &wanted](Unit &unit, const profile::SendAllResult &result) {
            unit.say(result.summary(unit.secrets()));
            // A run that did not go to its end (a port lost) has nothing to check.
            if (result.stopped)
                return unit.finish(ExitStatus::UnitProblem, Ending::stopped());
            if (invocation.noCheck) {
                if (const auto &unknown = result.unknown) {
                    unit.say(QCoreApplication::translate(
                        "quorvex::cli", "What the unit holds is unknown: run without --no-check "
                                        "to check it."));
                    const QString reply = replies::shownReply(unknown->reply, unit.secrets());
                    return unit.finish(
                        ExitStatus::UnitProblem,
                        Ending::of(UnitResult::Failed,
                                   (unknown->ended
                                        ? Words::of(QT_TRANSLATE_NOOP(
                                              "quorvex::cli", "%1 answered in other words: %2"))
                                        : Words::of(QT_TRANSLATE_NOOP(
                                              "quorvex::cli", "the answer to %1 did not end: %2")))
                                       .arg(unknown->command, reply)));
                }
                if (!result.unanswered.isEmpty())
                    return unit.finish(
                        ExitStatus::UnitProblem,
                        Ending::of(UnitResult::NoAnswer,
                                   Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "no answer to %1"))
                                       .arg(result.unanswered.first())));
                unit.say(QCoreApplication::translate("quorvex::cli", "Sent, not checked."));
                return unit.finish(
                    ExitStatus::Success,
                    Ending::of(UnitResult::SentNotChecked,
                               Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "sent, not checked"))));
            }
            // Whatever the answers were, what the unit holds decides; the read is a run of its
            // own, after this one has ended.
            const profile::Profile sent = unitWanted(wanted, unit, Command::Apply).first;
            QMetaObject::invokeMethod(
                &unit.session(), [&invocation, &unit, sent] { checkHeld(invocation, unit, sent); },
                Qt::QueuedConnection);
        }};
    const CommandsOf commandsOf = [&wanted](Unit &unit) {
        const auto [own, time] = unitWanted(wanted, unit, Command::Apply);
        return profile::commandsFor(own, time);
    };
    return sendAll(invocation, pacing, commandsOf, options, words,
                   std::get<std::unique_ptr<Batch>>(planned).get());
}

// Why a body cannot go into a frame, or nothing: the unit's line must carry exactly the command
// that was asked for.
std::optional<QString> bodyFault(const QString &body, bool hash) {
    if (const std::optional<protocol::TextFault> fault = protocol::frameTextFault(body))
        return session::textRefusal(QCoreApplication::translate("quorvex::cli", "command body"),
                                    *fault);
    const QByteArray frame = protocol::assembleFrame(
        "", {protocol::toWire(body),
             hash ? protocol::Terminator::HashPercent : protocol::Terminator::Percent});
    if (frame.size() > protocol::MaxFrameLength - 64)
        return QCoreApplication::translate("quorvex::cli",
                                           "the command body is too long for one frame");
    return std::nullopt;
}

int runSend(const Invocation &invocation, const RunPacing &pacing) {
    if (const auto fault = bodyFault(invocation.body, invocation.hashTerminator)) {
        std::fprintf(stderr, "quorvex: %s\n%s\n", qPrintable(*fault),
                     qPrintable(tryHelp(QStringLiteral("quorvex send"))));
        return ExitStatus::Usage;
    }
    const protocol::Command command{protocol::toWire(invocation.body),
                                    invocation.hashTerminator ? protocol::Terminator::HashPercent
                                                              : protocol::Terminator::Percent};
    session::SendAllOptions options;
    options.replyTimeout = invocation.sendTimeout;
    options.timed = true; // an answer of any words: it is over when the line goes quiet
    const SendWords words{
        [](Unit &unit, const QString &, const QByteArray &reply) {
            if (!reply.isEmpty())
                unit.print(unitText(reply, unit.secrets()));
        },
        [&options](Unit &unit, const profile::SendAllResult &result) {
            if (!result.unanswered.isEmpty()) {
                unit.say(QCoreApplication::translate("quorvex::cli",
                                                     "The unit did not answer within %1 ms")
                             .arg(*options.replyTimeout));
                return unit.finish(
                    ExitStatus::UnitProblem,
                    Ending::of(UnitResult::NoAnswer,
                               Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "no answer"))));
            }
            // send writes no report
            unit.finish(ExitStatus::Success,
                        Ending::of(UnitResult::SentNotChecked,
                                   Words::of(QT_TRANSLATE_NOOP("quorvex::cli", "sent"))));
        }};
    return sendAll(
        invocation, pacing,
        [&](Unit &unit) {
            // Named as a person reads it: "NEWPWD:****" (the frame carries the body as it is).
            const QString name = protocol::masked(invocation.body, unit.secrets());
            return QList<profile::NamedCommand>{profile::NamedCommand{name, command}};
        },
        options, words);
}

} // namespace

namespace {
int runOne(const Invocation &invocation, const RunPacing &pacing) {
    switch (invocation.command) {
    case Command::Ports:
        return runPorts(invocation);
    case Command::Read:
        return runRead(invocation, pacing);
    case Command::Apply:
        return runApply(invocation, pacing);
    case Command::Verify:
        return runVerify(invocation, pacing);
    case Command::Send:
        return runSend(invocation, pacing);
    case Command::History:
        return runHistory(invocation);
    case Command::Units:
        return runUnits(invocation);
    case Command::Sync:
        return runSync(invocation);
    case Command::Sheet:
        return runSheet(invocation);
    }
    return ExitStatus::Usage;
}

} // namespace

int runCommand(const Invocation &invocation, const RunPacing &pacing) {
    beginRun();
    const int status = runOne(invocation, pacing);
    if (invocation.json && status != ExitStatus::Success && !resultWritten()) {
        const QStringList &said = messagesSaid();
        writeOut(errorJson(status, said.isEmpty()
                                       ? QCoreApplication::translate(
                                             "quorvex::cli", "Stopped before the command was done")
                                       : said.join(u'\n')));
    }
    // Results that did not reach stdout are a failure of the command, however the unit did.
    if (const std::optional<QString> lost = outputFailure()) {
        say(QCoreApplication::translate("quorvex::cli",
                                        "The results could not be written to stdout: %1")
                .arg(*lost));
        return status == ExitStatus::Success ? ExitStatus::UnitProblem : status;
    }
    return status;
}

} // namespace quorvex::cli
