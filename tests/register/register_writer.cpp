// A second program for the register's tests: records into a local register, or sends what waits
// to a team register, a line on stdout after each step, until it is done or killed.
//   register_writer record PATH COUNT STATION   COUNT records of STATION, each with differences
//   register_writer sync PATH URL               batches of 50 to the team register
#include "register/local_register.h"
#include "register/sync.h"
#include "register_fixture.h"
#include <QCoreApplication>
#include <cstdio>

using namespace quorvex;

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4)
        return 2;
    register_::LocalRegister local;
    if (const auto why = local.open(arguments[2])) {
        std::fprintf(stderr, "open: %s\n", qPrintable(*why));
        return 1;
    }
    if (arguments[1] == QLatin1String("record") && arguments.size() == 5) {
        const int count = arguments[3].toInt();
        for (int i = 0; i < count; ++i) {
            const register_::Record record = registerfixture::verifyRecord(
                arguments[4], QDateTime::currentDateTimeUtc(), QString::number(13000000000LL + i));
            if (const auto why = local.add(record)) {
                std::fprintf(stderr, "add: %s\n", qPrintable(*why));
                return 1;
            }
            std::printf("recorded %d\n", i + 1);
            std::fflush(stdout);
        }
        return 0;
    }
    if (arguments[1] == QLatin1String("sync")) {
        const auto address = register_::parseTeamUrl(arguments[3]);
        register_::TeamRegister team;
        if (address.index() != 0)
            return 2;
        if (const auto why = team.open(std::get<0>(address))) {
            std::fprintf(stderr, "team: %s\n", qPrintable(*why));
            return 1;
        }
        for (qint64 sent = 0;;) {
            auto waiting = local.waiting(50);
            if (waiting.index() != 0)
                return 1;
            const QList<register_::RecordRow> rows = std::get<0>(waiting);
            if (rows.isEmpty())
                return 0;
            if (const auto why = team.send(rows)) {
                std::fprintf(stderr, "send: %s\n", qPrintable(*why));
                return 1;
            }
            QStringList ids;
            for (const register_::RecordRow &row : rows)
                ids.append(row.id);
            if (local.markSent(ids))
                return 1;
            sent += rows.size();
            std::printf("sent %lld\n", sent);
            std::fflush(stdout);
        }
    }
    return 2;
}
