// Benchmark of site profiles: the time to write and to read a whole profile (every setting and
// every alarm text), to check one before saving, and to build its "Send all" commands.
#include "profile/profile_file.h"
#include "profile/send_all.h"

#include <QString>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace quorvex::profile;
using Clock = std::chrono::steady_clock;

namespace {

// The heaviest profile a technician saves: the window's values and the longest SMS text the
// window takes (131 bytes, mostly Chinese) for every alarm source.
Profile wholeProfile() {
    Profile profile = startProfile();
    profile.setText(quorvex::form::Control::Edit1, QStringLiteral("017"));
    const QString longest = QString(65, QChar(u'门')) + u'x';
    for (int source = 0; source < AlarmTextCount; ++source)
        profile.setAlarmText(source, longest);
    return profile;
}

// Runs the work for about half a second and prints the time of one run.
void bench(const char *name, const std::function<qsizetype()> &work) {
    qsizetype sink = 0;
    long long runs = 0;
    const auto start = Clock::now();
    Clock::duration elapsed{};
    do {
        for (int i = 0; i < 100; ++i)
            sink += work();
        runs += 100;
        elapsed = Clock::now() - start;
    } while (elapsed < std::chrono::milliseconds(500));
    const double us = std::chrono::duration<double, std::micro>(elapsed).count() / double(runs);
    std::printf("%-28s %9.1f us  (%lld runs, %lld)\n", name, us, runs,
                static_cast<long long>(sink));
}

} // namespace

int main() {
    const Profile profile = wholeProfile();
    const QByteArray bytes = writeProfile(profile);
    std::printf("whole profile: %d settings, %lld bytes, %lld lines\n", SettingCount,
                static_cast<long long>(bytes.size()), static_cast<long long>(bytes.count('\n')));

    bench("write", [&] { return writeProfile(profile).size(); });
    bench("read", [&] {
        return qsizetype(std::holds_alternative<Profile>(readProfile(bytes, QStringLiteral("b"))));
    });
    bench("write + read", [&] {
        return qsizetype(std::holds_alternative<Profile>(
            readProfile(writeProfile(profile), QStringLiteral("b"))));
    });
    // Without texts: the share of the SMS texts' checks (each character's bytes in GBK).
    const QByteArray noTexts = writeProfile(startProfile());
    bench("read, no alarm texts", [&] {
        return qsizetype(
            std::holds_alternative<Profile>(readProfile(noTexts, QStringLiteral("b"))));
    });
    bench("check before saving", [&] { return qsizetype(validateProfile(profile).has_value()); });
    bench("Send all commands", [&] { return commandsFor(profile, std::nullopt).size(); });
    return 0;
}
