// The classes of one test program, by the name of their source file.
#include "support/test_registry.h"

#include "i18n/translators.h"
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace support {
namespace {
std::map<std::string, TestRun> &registry() {
    static std::map<std::string, TestRun> tests; // filled before main, from each source's static
    return tests;
}

std::string stem(const char *sourceFile) {
    std::string name(sourceFile);
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

int usage(const char *program, const char *unknown) {
    if (unknown)
        std::fprintf(stderr, "%s: no test named \"%s\".\n", program, unknown);
    std::fprintf(stderr, "Usage: %s TEST [QtTest options]\nThe tests here:\n", program);
    for (const auto &entry : registry())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
    return 2;
}
// As every program does once its application object exists: under a locale other than Chinese,
// the English forms of the texts that count ("1 digit", "2 digits").
void installEnglishCounts() {
    (void)quorvex::i18n::installTranslators(QLocale(QLocale::English, QLocale::UnitedStates));
}
Q_COREAPP_STARTUP_FUNCTION(installEnglishCounts)
} // namespace

bool registerTest(const char *sourceFile, TestRun run) {
    return registry().emplace(stem(sourceFile), run).second;
}

int runRegisteredTest(int argc, char *argv[]) {
    if (argc < 2 || argv[1][0] == '-')
        return usage(argv[0], nullptr);
    const auto test = registry().find(argv[1]);
    if (test == registry().end())
        return usage(argv[0], argv[1]);
    // The class sees the program's name and its own options, as it did as a program of its own.
    argv[1] = argv[0];
    return test->second(argc - 1, argv + 1);
}

} // namespace support
