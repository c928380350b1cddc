#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A rule a target must keep; a break ends the run so the fuzzer keeps the
// input (and the replay fails).
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition);                          \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// A folder of the fuzzing process's own under the temporary folder,
// removed when the process ends.
const std::filesystem::path& FuzzScratchFolder();
