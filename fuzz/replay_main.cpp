// Replays fuzz corpora through the fuzz targets without libFuzzer: the first argument names the
// target, and every file named after it, or every file in every folder named, is one input.
// Built into the test suite as a regression test, one CTest entry per target.
#include "replay_targets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
int replayFile(FuzzTarget target, const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    target(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    return 1;
}

int usage(const char *program) {
    std::fprintf(stderr, "Usage: %s TARGET CORPUS...\nThe targets:", program);
    for (const auto &entry : fuzzTargets())
        std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}
} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2)
        return usage(argv[0]);
    const auto found = fuzzTargets().find(argv[1]);
    if (found == fuzzTargets().end())
        return usage(argv[0]);
    int inputs = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file())
                    inputs += replayFile(found->second, entry.path());
            }
        } else {
            inputs += replayFile(found->second, path);
        }
    }
    if (inputs == 0) {
        std::fprintf(stderr, "no inputs replayed\n");
        return 1;
    }
    std::printf("replayed %d inputs through %s\n", inputs, argv[1]);
    return 0;
}
