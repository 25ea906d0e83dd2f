// Benchmark of the printed commissioning sheet: the time to make its PDF (the first, which loads
// the faces, and the next ones), its size and pages, for a unit as usually set and for every text
// at its longest; then `quorvex sheet` as a technician runs it, beside `quorvex --version`, the
// start every other command keeps (the sheet module and QtGui load for the sheet alone).
#include "profile/profile_file.h"
#include "sheet/sheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quorvex;

namespace {

sheet::SheetFacts usualFacts() {
    sheet::SheetFacts facts{profile::startProfile(), QStringLiteral("site.profile"),
                            QDate::currentDate()};
    facts.profile.setText(form::Control::Edit1, QStringLiteral("017"));
    facts.profile.setText(form::Control::Edit14, QStringLiteral("11.5"));
    facts.profile.setAlarmText(0, QStringLiteral("前门被打开，请立即到现场检查"));
    facts.profile.setAlarmText(1, QStringLiteral("Back door open"));
    facts.profile.setAlarmText(8, QStringLiteral("市电中断，电池供电"));
    return facts;
}

// Every alarm text at the 131 bytes the unit stores, Chinese but for one letter.
sheet::SheetFacts longestFacts() {
    sheet::SheetFacts facts = usualFacts();
    for (int source = 0; source < profile::AlarmTextCount; ++source)
        facts.profile.setAlarmText(source, QString(65, QChar(u'门')) + u'W');
    return facts;
}

void sheetFigures(const char *name, const sheet::SheetFacts &facts) {
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    const QByteArray first = sheet::sheetPdf(facts, &pages);
    const double firstMs = double(timer.nsecsElapsed()) / 1e6;
    constexpr int Runs = 10;
    timer.restart();
    for (int i = 0; i < Runs; ++i)
        (void)sheet::sheetPdf(facts);
    const double nextMs = double(timer.nsecsElapsed()) / 1e6 / Runs;
    std::printf("%-22s first %7.1f ms, then %7.1f ms; %6lld bytes, %d page(s)\n", name, firstMs,
                nextMs, static_cast<long long>(first.size()), pages);
}

// The median wall time of a program's runs, in milliseconds; -1 when one failed.
double medianRun(const QString &program, const QStringList &arguments, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return -1;
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    sheetFigures("a unit as usually set", usualFacts());
    sheetFigures("every text longest", longestFacts());

    QTemporaryDir dir;
    const QString profilePath = dir.filePath(QStringLiteral("site.profile"));
    if (profile::saveProfile(profilePath, usualFacts().profile)) {
        std::printf("the profile could not be saved\n");
        return 1;
    }
    const QString quorvex = QStringLiteral(QUORVEX_PROGRAM);
    constexpr int Runs = 9;
    std::printf("quorvex sheet          %7.1f ms (median of %d)\n",
                medianRun(quorvex,
                          {QStringLiteral("sheet"), profilePath, QStringLiteral("-o"),
                           dir.filePath(QStringLiteral("site.pdf"))},
                          Runs),
                Runs);
    std::printf("quorvex --version      %7.1f ms (median of %d)\n",
                medianRun(quorvex, {QStringLiteral("--version")}, Runs), Runs);
    return 0;
}
