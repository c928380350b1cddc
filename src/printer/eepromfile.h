#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The virtual printer's EEPROM kept in a file between runs: 256 raw bytes.
class EepromFile {
public:
    using Image = std::array<std::uint8_t, 256>;

    explicit EepromFile(std::string path);

    const std::string& Path() const { return path_; }
    // Absent when there is no file or it is not exactly 256 bytes.
    std::optional<Image> Load() const;
    // Written to a temporary file beside it, flushed, then renamed over the
    // old one, so a crash mid-write leaves the previous image whole.
    bool Save(const Image& image) const;

private:
    std::string path_;
};
