// The fuzz targets' checks: a failed one aborts, so that the fuzzer (or the replay of the corpus)
// reports the input, after naming the check (clang 14 has no std::source_location).
#pragma once

#include <cstdio>
#include <cstdlib>

inline void require(bool condition, const char *file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
    if (condition)
        return;
    std::fprintf(stderr, "%s:%d: check failed\n", file, line);
    std::abort();
}
