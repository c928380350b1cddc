#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

// The files the EEPROM backup is written to and read from, behind one seam
// so that tests can make every step fail or stop the program there.
// Outcomes are plain true or false: the caller turns them into its codes.
class BackupFiles {
public:
    // A file being written. Closed when destroyed, if Close was not called.
    class Writer {
    public:
        virtual ~Writer() = default;
        virtual bool Put(std::uint8_t byte) = 0;
        // Everything put so far reaches the disk.
        virtual bool Sync() = 0;
        virtual bool Close() = 0;
    };

    // A file being read. Closed when destroyed.
    class Reader {
    public:
        virtual ~Reader() = default;
        // The next byte; absent at the end of the file or on a read error.
        virtual std::optional<std::uint8_t> Get() = 0;
    };

    virtual ~BackupFiles() = default;

    // The user's home folder, where the backup's folders are made.
    virtual std::filesystem::path HomeFolder() const = 0;
    // Makes one folder; an existing folder or a failure is left for the
    // file's own open to report.
    virtual void CreateFolder(const std::filesystem::path& folder) = 0;
    // Creates the file empty, or empties it. Null when it cannot be opened.
    virtual std::unique_ptr<Writer> Create(const std::filesystem::path& path) = 0;
    // Null when it cannot be opened.
    virtual std::unique_ptr<Reader> Open(const std::filesystem::path& path) = 0;
    // Puts `from` in the place of `to` in one step: whoever looks finds
    // either the old file or the new one, never a part.
    virtual bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void Remove(const std::filesystem::path& path) = 0;
};

// The real files: POSIX calls under the folder named by HOME.
class PosixBackupFiles final : public BackupFiles {
public:
    std::filesystem::path HomeFolder() const override;
    void CreateFolder(const std::filesystem::path& folder) override;
    std::unique_ptr<Writer> Create(const std::filesystem::path& path) override;
    std::unique_ptr<Reader> Open(const std::filesystem::path& path) override;
    bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& path) override;
};
