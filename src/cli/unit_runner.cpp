// The units of a run: at most --jobs at a time, as many as the open-file limit lets run; each
// unit's row of the batch report as it ends, and the closing table.
#include "cli/unit_runner.h"

#include "app/termination_signals.h"
#include "cli/access_password_source.h"
#include "cli/texts.h"
#include "serial/port_discovery.h"
#include <QEventLoop>
#include <QHash>
#include <QMetaObject>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace quorvex::cli {

namespace {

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
    const QString port = Texts::tr("port");
    const QString station = Texts::tr("station");
    const QString time = Texts::tr("time");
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
                             paddedLeft(time, timeWidth), Texts::tr("result"));
    for (const auto &closing : closings) {
        if (!closing || !listed(*closing))
            continue;
        table +=
            QStringLiteral("%1  %2  %3  %4\n")
                .arg(paddedRight(closing->port, portWidth),
                     paddedRight(closing->station, stationWidth),
                     paddedLeft(closing->ran ? Texts::tr("%1 s").arg(closing->seconds, 0, 'f', 1)
                                             : QString(),
                                timeWidth),
                     closing->result);
    }
    if (!fits)
        table += Texts::tr("%1 of %2 units ended well; the table lists the others")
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

} // namespace

// Runs a command on every unit, at most --jobs of them at a time (by default as many as the
// open-file limit lets run, up to MaxDefaultJobs): the units of the first turn have their ports
// opened, then the access password is taken once (so a prompt never waits for a port that is not
// there), then each run is started by start(), which calls Unit::finish() when the unit is done;
// as each unit ends it is let go and the next waiting one begins. A unit that waits holds nothing
// but its plan. With several units a closing line for each follows (on the operator's terminal a
// table, after a board of what runs). A batch gives the units their own values and writes each
// unit's row to its report as the unit ends. The worst status of them all.
int runUnits(const Invocation &invocation, const RunPacing &pacing,
             const std::function<void(Unit &)> &start, Batch *batch) {
    QList<UnitPlan> plans;
    if (batch) {
        plans = batch->units;
    } else {
        for (const QString &port : invocation.ports)
            plans.append(UnitPlan{port, {}, {}, {}, {}, {}});
    }
    const qsizetype count = plans.size();
    RunRecorder recorder(invocation);
    QEventLoop loop;
    // Several units, or a batch (a resumed one may run one unit of many): every line names its
    // port, and each unit gets its closing line.
    const bool named = count > 1 || batch;
    UnitBoard board{int(count), named};
    // Ports that do not open are each told with the ports present: one look serves a run of them.
    const serial::PortListReuse portList;

    // How many run at a time: what was asked, as far as the open-file limit lets them run.
    const std::optional<DescriptorRoom> room = descriptorRoom();
    const int fit =
        room ? std::max(1, (room->free - SpareDescriptors) / DescriptorsPerUnit) : MaxDefaultJobs;
    int jobs = invocation.jobs > 0 ? invocation.jobs : std::min(fit, MaxDefaultJobs);
    if (jobs > fit && count > fit) {
        say(Texts::tr("At most %1 units run at a time: the open-file limit "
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
            say(Texts::tr("The report could not be written: %1; the batch goes on")
                    .arg(*reportFailure));
        unsynced = !reportFailure;
    };
    const auto syncRows = [&](bool last = false) {
        if (!std::exchange(unsynced, false) || !(reportFailure = batch->report.sync()))
            return;
        say((last ? Texts::tr("The report could not be written: %1")
                  : Texts::tr("The report could not be written: %1; the batch goes on"))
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
        unit->recorder = &recorder;
        // Its record's port and adaptor; the station is the one read.
        unit->record.port = plan.port;
        unit->record.adaptor = plan.adaptor;
        unit->record.serialNumber = plan.serial;
        unit->onFinished = [&, index](Unit &done) {
            closings[size_t(index)] = done.closing();
            if (batch)
                writeRow(reportRowOf(done, plans[index], *batch));
        };
        unit->showOn(&board, int(index));
        return unit;
    };
    const auto begin = [&](Unit &unit) {
        unit.setPassword(plans[unit.index].password.value_or(*password));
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
    for (const UnitPlan &plan : plans) {
        if (plan.password)
            secrets.add(*plan.password);
    }
    // Every unit has its own: nobody is asked for the batch's, and no unit takes it.
    const bool eachHasItsOwn =
        invocation.passwordFile.isEmpty() && !plans.isEmpty() &&
        std::all_of(plans.begin(), plans.end(), [](const UnitPlan &plan) { return plan.password; });
    if (eachHasItsOwn)
        choice = AccessPasswordChoice{protocol::FactoryAccessPassword, PasswordOrigin::Factory};
    else if (!invocation.passwordFile.isEmpty())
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
        if (!eachHasItsOwn)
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
        unit->finish(ExitStatus::UnitProblem,
                     unit->stoppedEnding ? unit->stoppedEnding() : Ending::stopped());
    }
    running.clear();
    const Ending notBegun = shortOfRoom ? Ending::shortOfDescriptors() : Ending::stopped();
    if (shortOfRoom && next < count) {
        const std::optional<DescriptorRoom> now = descriptorRoom();
        say(Texts::tr("Too few file descriptors are free to open another port (%1 of "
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
        closings[size_t(index)] =
            Closing{plan.port, plan.station, 0,
                    shortOfRoom ? ExitStatus::PortProblem : ExitStatus::UnitProblem,
                    notBegun.words.shown()};
        if (batch) {
            ReportRow row = planRow(plan, *batch);
            row.result = notBegun.result;
            row.detail = notBegun.detail;
            writeRow(row.masked(secrets));
        }
    }
    syncRows(true);
    if (heldByReport > 0)
        chatter(
            Texts::tr("%1 more units hold the profile and their values by %2, whose rows show the "
                      "access password masked; they were not run")
                .arg(heldByReport)
                .arg(invocation.resumeReport));

    int worst = ExitStatus::Success;
    for (const std::optional<Closing> &closing : closings) {
        if (closing)
            worst = std::max(worst, closing->status);
    }
    // Every unit of the batch in its order, those a resumed report says are done among them.
    if (batch) {
        QHash<QString, Closing> byPort;
        for (const std::optional<Closing> &closing : closings) {
            if (closing)
                byPort.insert(closing->port, *closing);
        }
        closings.clear();
        const Ending earlier = Ending::doneEarlier();
        for (const UnitPlan &plan : batch->all)
            closings.push_back(
                byPort.value(plan.port, Closing{plan.port, plan.station, 0, ExitStatus::Success,
                                                earlier.words.shown, false}));
    }
    // The closing lines: with several units, in a batch, or as all a quiet run prints.
    if (named || invocation.quiet) {
        if (board.isOn()) {
            board.clear();
            std::fputs(qPrintable(plainText(closingTable(closings, terminalSize().lines))), stderr);
        } else {
            for (const std::optional<Closing> &closing : closings) {
                if (closing)
                    say(closing->line());
            }
        }
    }
    if (reportFailure && worst == ExitStatus::Success)
        worst = ExitStatus::UnitProblem;
    if (signal != 0)
        return ExitStatus::signalled(signal);
    return worst;
}

} // namespace quorvex::cli
