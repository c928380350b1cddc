#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the fuzzers feed: each target takes one input and aborts (with a
// line on standard error) when the code under it breaks a rule it must
// keep. The libFuzzer drivers and the replay runner call the same targets.

// The data channel: the stream through the virtual printer's link in the
// pieces a sender makes, every sheet drawn as the program draws it.
int FuzzDataChannel(const std::uint8_t* data, std::size_t size);
// The virtual printer's EEPROM file as it finds it at start.
int FuzzEepromFile(const std::uint8_t* data, std::size_t size);
// The hex text readers of the link, the viewer and the panels.
int FuzzHexParsers(const std::uint8_t* data, std::size_t size);
// The EEPROM backup file as the restore reads it.
int FuzzBackupFile(const std::uint8_t* data, std::size_t size);
// Bytes on the link host's pipe as the frame reader takes them.
int FuzzHostFrames(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    std::string_view name;
    int (*run)(const std::uint8_t* data, std::size_t size);
};

inline constexpr FuzzTarget FUZZ_TARGETS[] = {
    {"datachannel", &FuzzDataChannel}, {"eepromfile", &FuzzEepromFile}, {"hexparsers", &FuzzHexParsers},
    {"backupfile", &FuzzBackupFile},   {"hostframes", &FuzzHostFrames},
};
