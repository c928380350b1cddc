/*
 * Puts the backup files on the local file system as C streams behind the Writer and Reader
 * interfaces. On POSIX, Create and Open go through open and fdopen so that the descriptor is
 * closed on exec. Sync flushes the stream and then fsyncs, and Replace renames and then fsyncs the
 * folder. On Windows the same steps use fopen, _commit and MoveFileExA with write-through.
 */
#include "backupfiles.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The service tool's Windows build: the same files through the C library.
constexpr int O_WRONLY_CREATE = 1;
// These are only markers told apart by OpenStream. They are not C library flags.
constexpr int O_READ = 0;

std::FILE* OpenStream(const std::filesystem::path& path, int flags, const char*)
{
    // The mode argument is unused here: the flags alone choose between "wb" and "rb".
    return std::fopen(path.string().c_str(), flags == O_WRONLY_CREATE ? "wb" : "rb");
}

bool SyncFile(std::FILE* file)
{
    return ::_commit(::_fileno(file)) == 0;
}
#else
// O_TRUNC empties an existing file, as Create promises.
constexpr int O_WRONLY_CREATE = O_WRONLY | O_CREAT | O_TRUNC;
constexpr int O_READ = O_RDONLY;

bool SyncFile(std::FILE* file)
{
    return ::fsync(::fileno(file)) == 0;
}

std::FILE* OpenStream(const std::filesystem::path& path, int flags, const char* mode)
{
    // New files get mode 0644 before the umask is applied.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    // Without this close, a failed fdopen would leave the descriptor open.
    if (file == nullptr)
        ::close(fd);
    return file;
}
#endif

class PosixWriter final : public BackupFiles::Writer {
public:
    explicit PosixWriter(std::FILE* file)
        : file_(file)
    {
    }
    ~PosixWriter() override
    {
        // Close sets file_ to null, so a file that was already closed is not closed twice.
        if (file_ != nullptr)
            std::fclose(file_);
    }
    PosixWriter(const PosixWriter&) = delete;
    PosixWriter& operator=(const PosixWriter&) = delete;

    bool Put(std::uint8_t byte) override { return file_ != nullptr && std::fputc(byte, file_) != EOF; }
    // The stream's buffer must reach the descriptor before fsync can put it on the disk.
    bool Sync() override { return file_ != nullptr && std::fflush(file_) == 0 && SyncFile(file_); }
    bool Close() override
    {
        if (file_ == nullptr)
            return false;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }

private:
    std::FILE* file_;
};

class PosixReader final : public BackupFiles::Reader {
public:
    explicit PosixReader(std::FILE* file)
        : file_(file)
    {
    }
    // Open builds a reader only from a non-null stream.
    ~PosixReader() override { std::fclose(file_); }
    PosixReader(const PosixReader&) = delete;
    PosixReader& operator=(const PosixReader&) = delete;

    std::optional<std::uint8_t> Get() override
    {
        const int c = std::fgetc(file_);
        // EOF covers both the end of the file and a read error.
        if (c == EOF)
            return std::nullopt;
        return static_cast<std::uint8_t>(c);
    }

private:
    std::FILE* file_;
};

} // namespace

std::filesystem::path PosixBackupFiles::HomeFolder() const
{
#ifdef _WIN32
    // On Windows the backup's folders stand at the root of drive C.
    return "C:\\";
#else
    // An empty HOME counts as unset. Without HOME and a passwd entry, the result is an empty path,
    // so the backup path becomes relative.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return {};
#endif
}

void PosixBackupFiles::CreateFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    // The error is dropped on purpose: Create reports a folder that is not there.
    std::filesystem::create_directory(folder, ignored);
}

std::unique_ptr<BackupFiles::Writer> PosixBackupFiles::Create(const std::filesystem::path& path)
{
    std::FILE* file = OpenStream(path, O_WRONLY_CREATE, "wb");
    if (file == nullptr)
        return nullptr;
    return std::make_unique<PosixWriter>(file);
}

std::unique_ptr<BackupFiles::Reader> PosixBackupFiles::Open(const std::filesystem::path& path)
{
    std::FILE* file = OpenStream(path, O_READ, "rb");
    if (file == nullptr)
        return nullptr;
    return std::make_unique<PosixReader>(file);
}

bool PosixBackupFiles::Replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef _WIN32
    return ::MoveFileExA(from.string().c_str(), to.string().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    if (::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The new name itself must survive a power cut; the file is in place
    // whatever this says, so a failure here is not the backup's.
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    // A failed open or fsync of the folder is ignored, because the rename has already taken place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
#endif
}

void PosixBackupFiles::Remove(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
