// quorvex-sim started for one test, with its link in a folder of its own so that parallel runs
// never share one. It prints its serial end on stdout (again after every comeback); its log (one
// line for every frame it handles) goes to stderr.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace support {

// Milliseconds a test waits for the simulated unit's answer; generous, the machine is shared.
constexpr int AnswerTimeout = 5000;

class SimUnit {
public:
    static constexpr int StartTimeout = 5000; // milliseconds; generous, the machine is shared

    // Where the unit's stable link goes: a folder of the test's own, or the unit's default place.
    enum class Link { OwnFolder, UnitDefault };

    // The options as quorvex-sim takes them; a --link among them replaces the one it gets here.
    explicit SimUnit(const QStringList &options = {},
                     const QProcessEnvironment &environment = withFrameLog(),
                     Link link = Link::OwnFolder);
    ~SimUnit();
    SimUnit(const SimUnit &) = delete;
    SimUnit &operator=(const SimUnit &) = delete;

    // The serial end the unit printed when it started (empty if it did not start).
    QString path() const { return m_path; }
    // The stable link to the serial end.
    QString link() const { return m_link; }

    // The next line the unit prints (the new serial end after a comeback); events go on while
    // it waits.
    QString nextLine(int timeoutMs = StartTimeout);
    // Everything the unit has logged so far.
    QByteArray log();
    // Stops it with SIGTERM, as a desktop session does; the exit code (-1: did not stop,
    // -2: crashed).
    int terminate();
    QProcess &process() { return m_process; }

    // The environment with the unit's frame log switched on, in the texts as written.
    static QProcessEnvironment withFrameLog();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_link;
    QString m_path;
    QByteArray m_log;
};

} // namespace support
