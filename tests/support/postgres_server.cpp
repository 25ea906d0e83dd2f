// The throwaway PostgreSQL server: initdb, pg_ctl start and stop, psql, each with a time bound.
#include "support/postgres_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QVersionNumber>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

namespace {

// Debian keeps each major version's programs apart: the newest one present.
QString postgresBin() {
    // An empty result means that no version folder holds an initdb; start() turns that into its
    // "not installed" message.
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    QVersionNumber bestVersion;
    for (const QString &entry : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber version = QVersionNumber::fromString(entry);
        const QString bin = versions.filePath(entry + QStringLiteral("/bin"));
        // Versions compare as numbers, so 15 beats 9.6, which would win as text. A folder whose
        // name is no number gives a null version and is passed over, and so is one without initdb,
        // such as one holding only client programs.
        if (!version.isNull() && version > bestVersion &&
            QFile::exists(bin + QStringLiteral("/initdb"))) {
            best = bin;
            bestVersion = version;
        }
    }
    return best;
}

} // namespace

PostgresServer::PostgresServer(bool durable) : m_durable(durable) {
    m_bin = postgresBin();
}

// The destructor's body runs before the members go, so the server is told to stop while m_dir
// still exists. Its error, if any, is dropped.
PostgresServer::~PostgresServer() {
    stop();
}

// Binds to port 0, which makes the kernel choose an unused port, and reads the choice back with
// getsockname. The socket is closed again so that the server can bind the port itself. Returns 0
// on failure.
int PostgresServer::freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

QString PostgresServer::binary(const QString &name) const {
    return m_bin + u'/' + name;
}

// Returns nothing on success and the reason on failure, the reverse of psql(). Starting and
// finishing are each given StepTimeoutMs, so a call can last longer than one timeout.
std::optional<QString> PostgresServer::run(const QString &program, const QStringList &arguments,
                                           QString *output) const {
    QProcess process;
    // Merged, so that what the program writes to stderr ends up in the failure text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_dir.path());
    // m_runAs is set by start() only when the tests run as root; the program then runs under that
    // user through runuser.
    if (m_runAs.isEmpty())
        process.start(program, arguments);
    else
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), m_runAs, QStringLiteral("--"), program} +
                          arguments);
    if (!process.waitForStarted(StepTimeoutMs))
        return QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    if (!process.waitForFinished(StepTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return QStringLiteral("%1 took more than %2 ms").arg(program).arg(StepTimeoutMs);
    }
    const QString said = QString::fromLocal8Bit(process.readAll());
    // Handed over before the exit code is looked at, so the caller has the output of a failed
    // program too, though not of one that timed out.
    if (output)
        *output = said;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, said.trimmed());
    return std::nullopt;
}

std::optional<QString> PostgresServer::start() {
    if (m_running)
        return std::nullopt;
    if (m_bin.isEmpty())
        return QStringLiteral("PostgreSQL is not installed (Debian: postgresql)");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // The cluster, its rules and its port are made once. A start() after a stop() reuses them, so
    // the data and url() stay the same.
    if (!m_made) {
        // initdb and the server refuse to run as root. The temporary folder is open to its owner
        // alone, so it must change hands before initdb runs as postgres.
        if (::geteuid() == 0) {
            const passwd *user = ::getpwnam("postgres");
            if (!user)
                return QStringLiteral("running as root, and there is no user \"postgres\" to run "
                                      "the server as");
            m_runAs = QStringLiteral("postgres");
            if (::chown(QFile::encodeName(m_dir.path()).constData(), user->pw_uid, user->pw_gid) !=
                0)
                return QStringLiteral("the temporary folder cannot be given to postgres");
        }
        const QString data = m_dir.filePath(QStringLiteral("data"));
        if (const auto why =
                run(binary(QStringLiteral("initdb")),
                    {QStringLiteral("-D"), data, QStringLiteral("-U"),
                     QString::fromLatin1(Superuser), QStringLiteral("-A"), QStringLiteral("trust"),
                     QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync"),
                     QStringLiteral("--no-instructions")}))
            return why;
        // The guarded role gives a password on every connection; everyone else is trusted.
        QFile rules(data + QStringLiteral("/pg_hba.conf"));
        // The server takes the first line that matches, so PasswordRole's line must stand before
        // the general one for 127.0.0.1.
        if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            rules.write(QByteArray("local all all trust\n"
                                   "host all ") +
                        PasswordRole +
                        " 127.0.0.1/32 scram-sha-256\n"
                        "host all all 127.0.0.1/32 trust\n") < 0)
            return QStringLiteral("pg_hba.conf cannot be written");
        rules.close();
        m_made = true;
        m_port = freePort();
    }
    QStringList options{QStringLiteral("-c listen_addresses=127.0.0.1"),
                        QStringLiteral("-p %1").arg(m_port),
                        QStringLiteral("-k %1").arg(m_dir.path())};
    // Trades crash safety for speed: with synchronous_commit off, the last commits before an
    // immediate stop can be lost. Tests that rely on them need m_durable.
    if (!m_durable)
        options << QStringLiteral("-c fsync=off") << QStringLiteral("-c full_page_writes=off")
                << QStringLiteral("-c synchronous_commit=off");
    // With -w, pg_ctl returns once the server accepts connections, or fails after 30 seconds. The
    // -l file takes the server's own output, which outlives this call.
    if (const auto why = run(binary(QStringLiteral("pg_ctl")),
                             {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                              QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")),
                              QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"),
                              QStringLiteral("-o"), options.join(u' '), QStringLiteral("start")}))
        return why;
    m_running = true;
    return std::nullopt;
}

std::optional<QString> PostgresServer::stop() {
    if (!m_running)
        return std::nullopt;
    // Cleared before pg_ctl runs, so a failed stop is not tried again by the destructor.
    m_running = false;
    // Immediate mode skips the shutdown checkpoint; the next start() recovers from the write-ahead
    // log.
    return run(binary(QStringLiteral("pg_ctl")),
               {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("-t"),
                QStringLiteral("30"), QStringLiteral("stop")});
}

QString PostgresServer::url(const QString &user, const QString &database) const {
    // The names go in unescaped, and no password is included.
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(user).arg(m_port).arg(database);
}

// Connects over TCP as Superuser, whom the rules trust, so it needs neither a password nor
// runuser. A statement that prints nothing gives an empty string, not nullopt.
std::optional<QString> PostgresServer::psql(const QString &sql, QString *why,
                                            const QString &database) const {
    QProcess process;
    // -At prints bare rows, with columns split by "|": two rows come back as "1|a" and "2|b" on
    // separate lines.
    process.start(binary(QStringLiteral("psql")),
                  {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                   QString::number(m_port), QStringLiteral("-U"), QString::fromLatin1(Superuser),
                   QStringLiteral("-d"), database, QStringLiteral("-v"),
                   QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-At"), QStringLiteral("-c"),
                   sql});
    if (!process.waitForFinished(StepTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        if (why)
            *why = QStringLiteral("psql took too long");
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (why)
            *why = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace support
