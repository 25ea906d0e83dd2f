// quorvex-sim started for one test.
#include "support/sim_unit.h"

#include <QDeadlineTimer>
#include <QTest>
#include <csignal>

namespace support {

SimUnit::SimUnit(const QStringList &options, const QProcessEnvironment &environment, Link link) {
    const qsizetype linkOption = options.indexOf(QStringLiteral("--link"));
    QStringList arguments = options;
    // A --link with no value after it does not count as one. With UnitDefault and no --link,
    // m_link stays empty.
    if (linkOption >= 0 && linkOption + 1 < options.size()) {
        m_link = options[linkOption + 1];
    } else if (link == Link::OwnFolder) {
        m_link = m_dir.filePath(QStringLiteral("unit.tty"));
        arguments = QStringList{QStringLiteral("--link"), m_link} + options;
    }
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(QStringLiteral(QUORVEX_SIM_PROGRAM));
    m_process.setArguments(arguments);
    m_process.start();
    // Holds the constructor until the unit prints its serial end, exits or StartTimeout passes.
    m_path = nextLine();
}

SimUnit::~SimUnit() {
    // A process that has ended has the id 0, and kill with 0 would signal the test's own process
    // group.
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    // A unit that ignores SIGTERM for StartTimeout is killed, so that none outlives its test.
    if (!m_process.waitForFinished(StartTimeout)) {
        m_process.kill();
        m_process.waitForFinished(StartTimeout);
    }
}

QString SimUnit::nextLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Stops early when the process ends, as a unit that failed to start would otherwise cost the
    // whole timeout.
    while (!m_process.canReadLine() && !deadline.hasExpired() &&
           m_process.state() != QProcess::NotRunning) {
        QTest::qWait(10);
    }
    return QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

QByteArray SimUnit::log() {
    // Reading empties the process's buffer, so m_log keeps what earlier calls took.
    m_log += m_process.readAllStandardError();
    return m_log;
}

int SimUnit::terminate() {
    ::kill(pid_t(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(StartTimeout))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
}

QProcessEnvironment SimUnit::withFrameLog() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.info=true"));
    // The log as written, which the tests read, whatever the developer's own locale.
    environment.remove(QStringLiteral("LANGUAGE"));
    // LC_ALL outranks LANG and the other LC_ variables, so those can stay as they are.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

} // namespace support
