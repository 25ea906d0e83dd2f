// The built quorvex program run for a test: started at once, waited for when the test needs it,
// so that runs which take the unit's full read-back time can go side by side.
#pragma once

#include "support/sim_unit.h"
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>
#include <functional>

namespace clitest {

struct QuorvexOutcome {
    int exitCode = -1; // -1: did not end in time, -2: crashed
    QByteArray out;
    QByteArray err;
};

class QuorvexRun {
public:
    // A read takes about a second when the unit answers, a silent unit a few; the machine is
    // shared, and a hang fails the test.
    static constexpr int Timeout = 120000; // milliseconds

    // prepare sets up the process before it starts (a terminal for stdin or stderr ...).
    explicit QuorvexRun(const QStringList &arguments,
                        const QProcessEnvironment &environment = withoutKeyring(),
                        const std::function<void(QProcess &)> &prepare = {}) {
        m_process.setProcessEnvironment(environment);
        if (prepare)
            prepare(m_process);
        m_process.start(QStringLiteral(QUORVEX_PROGRAM), arguments);
    }
    ~QuorvexRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QuorvexRun(const QuorvexRun &) = delete;
    QuorvexRun &operator=(const QuorvexRun &) = delete;

    QProcess &process() { return m_process; }

    QuorvexOutcome finish(int timeoutMs = Timeout) {
        QDeadlineTimer deadline(timeoutMs);
        while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20); // other runs and simulated units go on meanwhile
        QuorvexOutcome outcome;
        outcome.out = m_process.readAllStandardOutput();
        outcome.err = m_process.readAllStandardError();
        if (m_process.state() != QProcess::NotRunning)
            return outcome;
        outcome.exitCode =
            m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
        return outcome;
    }

    // No desktop keyring answers, so that a password remembered on the developer's desktop never
    // reaches a test: without --password-file the factory password is used. quorvex speaks the
    // texts as written, which the tests read, whatever the developer's own locale.
    static QProcessEnvironment withoutKeyring() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/bus"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return environment;
    }

private:
    QProcess m_process;
};

inline QuorvexOutcome
runQuorvex(const QStringList &arguments,
           const QProcessEnvironment &environment = QuorvexRun::withoutKeyring()) {
    QuorvexRun run(arguments, environment);
    return run.finish();
}

// A file of the test's own (only its owner may read it, as a password file must be): its path,
// or empty when it could not be written whole.
inline QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes) {
    const QString path = folder + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The profile of a unit fresh from the factory, as `quorvex read` writes it into the folder;
// empty, with what quorvex said in *error, when the read failed.
inline QString readFreshUnit(const QString &folder, const QString &name, QByteArray *error) {
    const support::SimUnit fresh;
    const QString path = folder + u'/' + name;
    const QuorvexOutcome read = runQuorvex({"read", "--port", fresh.link(), "-o", path});
    if (read.exitCode != 0) {
        *error = read.err;
        return {};
    }
    return path;
}

// `quorvex send` of one body to a simulated unit (its stable link), with more options before it.
inline QuorvexOutcome send(const support::SimUnit &unit, const QString &body,
                           const QStringList &options = {}) {
    return runQuorvex(QStringList{"send", "--port", unit.link()} + options + QStringList{body});
}

} // namespace clitest
