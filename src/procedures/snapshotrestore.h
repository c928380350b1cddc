#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "records/eepromaccess.h"

// Puts the whole EEPROM back as a copy holds it: reads what the printer
// holds, writes only the bytes that differ, in address order, then reads
// every byte back and names those that did not take.
class SnapshotRestore {
public:
    using Image = std::array<std::uint8_t, 256>;
    // Told after each byte: the phase's bytes done of its total.
    enum class Phase {
        Reading,
        Writing,
        Checking
    };
    using Progress = std::function<void(Phase phase, int done, int total)>;

    struct Outcome {
        std::vector<std::uint8_t> written; // addresses written, in order
        std::vector<std::uint8_t> notTaken; // addresses that read back otherwise
    };

    explicit SnapshotRestore(EepromAccess& eeprom);

    // Stops at the first failing call with its code; bytes written before
    // it stay written and are in `outcome.written`.
    ResultCode Restore(const Image& copy, const Progress& progress, Outcome& outcome);

private:
    ResultCode ReadAll(Image& image, Phase phase, const Progress& progress);

    EepromAccess& eeprom_;
};
