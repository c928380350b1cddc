#include "chosenbackupfiles.h"

#include <utility>

ChosenBackupFiles::ChosenBackupFiles(BackupFiles& files, std::filesystem::path chosen)
    : files_(files)
    , chosen_(std::move(chosen))
{
}

std::filesystem::path ChosenBackupFiles::Map(const std::filesystem::path& path) const
{
    if (path == programPath_)
        return chosen_;
    // The record's partial file, written before it takes the backup's place.
    std::filesystem::path part = chosen_;
    part += ".part";
    return part;
}
