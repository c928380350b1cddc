/*
 * Gives the fuzzing process one scratch folder, made on first call under the temporary folder and
 * named by process id, emptied before use and removed at exit.
 */
#include <cstdlib>
#include <system_error>

#include <unistd.h>

#include "fuzzcheck.h"

namespace {

std::filesystem::path& Folder()
{
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}

} // namespace

const std::filesystem::path& FuzzScratchFolder()
{
    std::filesystem::path& folder = Folder();
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() / ("pictava-fuzz-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
        FUZZ_CHECK(!ec);
        // Registered once, since later calls find the folder already set.
        std::atexit(RemoveFolder);
    }
    return folder;
}
