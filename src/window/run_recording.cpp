// The window's runs in the register: the recorder, the kept team address, the window's questions.
#include "window/run_recording.h"

#include "serial/port_discovery.h"
#include "serial/port_names.h"
#include "serial/port_watcher.h"
#include <QCoreApplication>
#include <QSettings>

namespace quorvex::window {

namespace {

constexpr char TeamUrlKey[] = "register/teamUrl";

} // namespace

// The emptiness test runs before the move, so an empty path becomes the default one here and
// m_localPath always names the file that both the recorder and ask() use. No recorder exists until
// the first record().
RunRecording::RunRecording(QString localPath, Say say)
    : m_localPath(localPath.isEmpty() ? register_::LocalRegister::defaultPath()
                                      : std::move(localPath)),
      m_say(std::move(say)) {}

RunRecording::~RunRecording() = default;

QString RunRecording::keptTeamUrl() {
    return QSettings().value(QLatin1String(TeamUrlKey)).toString();
}

// The address is trimmed and checked before the settings are touched, so a refused one leaves the
// address kept earlier in place. Text of blanks only counts as empty and clears the key.
std::optional<QString> RunRecording::keepTeamUrl(const QString &url) {
    const QString trimmed = url.trimmed();
    if (!trimmed.isEmpty()) {
        const auto parsed = register_::parseTeamUrl(trimmed);
        if (const QString *why = std::get_if<QString>(&parsed))
            return *why;
        if (!std::get<register_::TeamAddress>(parsed).password.isEmpty())
            return tr("the settings keep no password: leave it out of the address and put it in "
                      "~/.pgpass, where PostgreSQL finds it");
    }
    QSettings settings;
    if (trimmed.isEmpty())
        settings.remove(QLatin1String(TeamUrlKey));
    else
        settings.setValue(QLatin1String(TeamUrlKey), trimmed);
    // QSettings may hold a change in memory and write it later; the sync forces the write now, so
    // that status() can report a failure to the caller.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return tr("the settings could not be written");
    return std::nullopt;
}

void RunRecording::record(register_::Record record, const protocol::Secrets &secrets) {
    // Worked out anew for each run, so an address changed through keepTeamUrl() takes effect at
    // the next record without a restart.
    const QString teamUrl = register_::teamRegisterUrl(keptTeamUrl());
    if (!m_recorder || teamUrl != m_teamUrl) {
        // A new address is tried anew; what waits goes with the next run.
        m_teamUrl = teamUrl;
        m_recorder = std::make_unique<register_::Recorder>(register_::RecorderOptions{
            true, m_localPath, teamUrl, register_::TeamRegister::ConnectTimeout, m_say});
    }
    // The adaptor is looked up by the real device, so a port given as a link finds its name too.
    // This has to come before the record is moved into the recorder.
    if (!record.port.isEmpty()) {
        const QString device = serial::realDevice(record.port);
        record.adaptor = serial::stableNames().value(device);
        record.serialNumber = serial::PortWatcher::identify(record.port).serialNumber;
    }
    m_recorder->record(std::move(record), secrets);
}

// The register is opened for this one call and closed on return, so a question must not keep the
// database. The result tells only of a failed opening; a question carries its own failures out
// through what it captures.
std::optional<QString> RunRecording::ask(const Question &question) const {
    register_::LocalRegister local;
    if (const auto why = local.open(m_localPath))
        return why;
    question(local.database());
    return std::nullopt;
}

std::variant<RunRecording::UnitRuns, QString> RunRecording::unitRuns(const QString &port,
                                                                     const QString &station) const {
    UnitRuns found{station, {}};
    std::optional<QString> failure;
    const auto why = ask([&](QSqlDatabase database) {
        if (found.station.isEmpty() && !port.isEmpty()) {
            // The unit on the port is the station the port's last read brought.
            register_::HistoryFilter byPort;
            // Runs are sought under the port's own name and, when it has one, the adaptor's stable
            // name as well.
            byPort.ports = {port};
            if (const QString adaptor = serial::stableNames().value(serial::realDevice(port));
                !adaptor.isEmpty())
                byPort.ports.append(adaptor);
            const auto runs = register_::history(database, byPort);
            if (const QString *problem = std::get_if<QString>(&runs)) {
                failure = *problem;
                return;
            }
            // Entries without a station are passed over: stations "", "12", "7" in list order give
            // "12".
            for (const register_::HistoryEntry &entry : std::get<0>(runs)) {
                if (!entry.record.station.isEmpty()) {
                    found.station = entry.record.station;
                    break;
                }
            }
        }
        // With no station known, the caller gets an empty station and no runs, which is not a
        // failure.
        if (found.station.isEmpty())
            return;
        register_::HistoryFilter filter;
        filter.station = found.station;
        auto runs = register_::history(database, filter);
        if (const QString *problem = std::get_if<QString>(&runs))
            failure = *problem;
        else
            found.runs = std::get<0>(std::move(runs));
    });
    if (why)
        return *why;
    if (failure)
        return *failure;
    return found;
}

// Nothing comes back alike for an empty station, a register that does not open, a failed query and
// a station with no read among its runs.
std::optional<register_::Record> RunRecording::lastRead(const QString &station) const {
    if (station.isEmpty())
        return std::nullopt;
    std::optional<register_::Record> last;
    ask([&](QSqlDatabase database) {
        register_::HistoryFilter filter;
        filter.station = station;
        const auto runs = register_::history(database, filter);
        if (const auto *list = std::get_if<QList<register_::HistoryEntry>>(&runs)) {
            for (const register_::HistoryEntry &entry : *list) {
                if (entry.read) {
                    last = entry.record;
                    // Leaves only the question, at the first read in the list's order; lastRead()
                    // then returns it.
                    return;
                }
            }
        }
    });
    return last;
}

// As in lastRead(), a failure is not told apart from an id the register does not hold.
std::optional<register_::Record> RunRecording::recordById(const QUuid &id) const {
    std::optional<register_::Record> found;
    ask([&](QSqlDatabase database) {
        auto record = register_::recordById(database, id);
        if (auto *kept = std::get_if<std::optional<register_::Record>>(&record))
            found = std::move(*kept);
    });
    return found;
}

} // namespace quorvex::window
