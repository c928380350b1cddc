#pragma once

#include <filesystem>

#include "records/backupfiles.h"

// The program's backup files, with the backup itself in a file the
// technician chose: the record writes and reads its one file as always,
// and here that file stands where it was told. Its partial file lies
// beside it.
class ChosenBackupFiles final : public BackupFiles {
public:
    ChosenBackupFiles(BackupFiles& files, std::filesystem::path chosen);

    // The path the record names its backup by (TPEEPROMCopy::BackupPath).
    void SetProgramPath(std::filesystem::path path) { programPath_ = std::move(path); }

    std::filesystem::path HomeFolder() const override { return files_.HomeFolder(); }
    // The chosen file's folder is the technician's to make.
    void CreateFolder(const std::filesystem::path&) override { }
    std::unique_ptr<Writer> Create(const std::filesystem::path& path) override { return files_.Create(Map(path)); }
    std::unique_ptr<Reader> Open(const std::filesystem::path& path) override { return files_.Open(Map(path)); }
    bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return files_.Replace(Map(from), Map(to));
    }
    void Remove(const std::filesystem::path& path) override { files_.Remove(Map(path)); }

private:
    std::filesystem::path Map(const std::filesystem::path& path) const;

    BackupFiles& files_;
    std::filesystem::path chosen_;
    std::filesystem::path programPath_;
};
