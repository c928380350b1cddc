/*
 * Looks a print file up in an ordered list of folders and returns the first match that is a
 * regular file.
 */
#include "printfilefolders.h"

#include <system_error>
#include <utility>

PrintFileFolders::PrintFileFolders(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders))
{
}

PrintFileFolders PrintFileFolders::ForProgram(const std::filesystem::path& programFolder)
{
    // lexically_normal folds the "..", so a program folder of /opt/x/bin yields
    // /opt/x/share/pictava-adjust.
    return PrintFileFolders(
        {std::filesystem::path(), programFolder, (programFolder / SHARE_FROM_PROGRAM).lexically_normal()});
}

std::optional<std::filesystem::path> PrintFileFolders::Find(std::string_view name) const
{
    for (const std::filesystem::path& folder : folders_) {
        // An empty folder leaves the name relative to the working folder, and an absolute name
        // replaces the folder entirely.
        std::filesystem::path candidate = folder / name;
        // A folder of that name, or one we may not look into, is no file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}
