#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "virtualprinter/printermechanism.h"

// The virtual printer's mechanism kept in a text file beside its EEPROM
// file, one "key = value" line per value, so a trainer can read and edit
// it. Saved as the EEPROM file is: never half written.
//
// The file also keeps the cut position the printer saved (remote commands
// DD and SV), which no EEPROM byte holds: a real printer keeps it over a
// restart, and so does this one. Its line may be missing (the printer has
// saved none). So does the notch the head angular lever stands at, the
// head angle in force.
class MechanismFile {
public:
    // Anything longer is no file of ours.
    static constexpr std::size_t LARGEST_FILE = 64 * 1024;
    static constexpr std::string_view SAVED_CUT_KEY = "cut_position_saved";
    static constexpr std::string_view LEVER_KEY = "head_angle_lever";

    // The file that goes with an EEPROM file: "virtual-printer-4100.eep"
    // keeps its mechanism in "virtual-printer-4100-mechanism.txt".
    static std::string PathBeside(const std::string& eepromPath);

    explicit MechanismFile(std::string path);
    const std::string& Path() const { return path_; }

    struct LoadResult {
        enum class Outcome {
            Loaded, // read; problems lists the lines it could not use
            Missing,
            Unreadable // there, but it cannot be read or is far too large
        };
        Outcome outcome = Outcome::Missing;
        PrinterMechanism::Parsed parsed;
        std::string reason; // why an unreadable file could not be read
        std::optional<std::int8_t> savedCut; // the cut position line, when there is a good one
        std::optional<std::int8_t> lever; // the lever's line, likewise
    };
    LoadResult Load() const;
    // Sets the file aside as the EEPROM file does ("<name>.bad-<stamp>").
    std::string SetAside(const std::string& stamp, std::string& error) const;
    // False with the reason in error; the old file is then as it was.
    bool Save(const PrinterMechanism& mechanism, const std::string& heading, std::string& error,
              std::optional<std::int8_t> savedCut = std::nullopt,
              std::optional<std::int8_t> lever = std::nullopt) const;

private:
    std::string path_;
};
