#pragma once

#include <array>
#include <cstdint>
#include <string>

// The virtual printer's EEPROM kept in a file between runs: 256 raw bytes.
class EepromFile {
public:
    using Image = std::array<std::uint8_t, 256>;

    struct LoadResult {
        enum class Outcome {
            Loaded,
            Missing,
            Invalid
        };
        Outcome outcome = Outcome::Missing;
        Image image{}; // only when loaded
        std::string reason; // why an invalid file is not an image of ours
    };

    explicit EepromFile(std::string path);

    const std::string& Path() const { return path_; }
    // Invalid: the file is there but is not exactly 256 readable bytes.
    LoadResult Load() const;
    // Renames the file to "<name>.bad-<stamp>" (with "-2", "-3" ... when
    // that name is taken) so a new image can take its place and the old
    // one can still be looked at. Returns the new path, or empty with the
    // reason in error.
    std::string SetAside(const std::string& stamp, std::string& error) const;
    // Written to a temporary file beside it, flushed, then renamed over the
    // old one and the folder flushed, so a crash at any point leaves the
    // previous image or the new one whole. False with the reason in error.
    bool Save(const Image& image, std::string& error) const;

private:
    std::string path_;
};
