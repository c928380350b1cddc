#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The print files' bytes as the build writes them beside the program: the
// job writer sends into a link that keeps the bytes, on a clock that never
// waits and with boxes nobody answers, which a link that takes every byte
// never needs.
class PrintFileWriter {
public:
    // The named file's bytes; empty for a name that is not one of
    // PrintFileBuilder::FILES or when the writer fails.
    static std::vector<std::uint8_t> Build(std::string_view fileName);
};
