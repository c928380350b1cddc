#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The folders the print files are looked for in, first match wins. The
// working folder comes first, so scripts/run.sh and the tests, which start
// in a folder holding them, keep getting theirs.
class PrintFileFolders {
public:
    // An installed program keeps them in <prefix>/share/pictava-adjust,
    // found from <prefix>/bin so an unpacked package works wherever it lies.
    static constexpr std::string_view SHARE_FROM_PROGRAM = "../share/pictava-adjust";

    // The working folder alone.
    PrintFileFolders() = default;
    // In this order; an empty path is the working folder.
    explicit PrintFileFolders(std::vector<std::filesystem::path> folders);
    // The working folder, the program's own folder, then its share folder.
    static PrintFileFolders ForProgram(const std::filesystem::path& programFolder);

    // The first folder's regular file of that name (an absolute name is
    // taken as it is); none when no folder has it.
    std::optional<std::filesystem::path> Find(std::string_view name) const;

private:
    std::vector<std::filesystem::path> folders_{std::filesystem::path()};
};
