/*
 * Keeps the virtual printer's files whole across crashes. Write puts the bytes in "<path>.tmp",
 * flushes them, renames that file over the target and flushes the folder. SetAside moves an
 * unreadable file out of the way under a free name. Descriptor closes descriptors on every early
 * return. Failures come back as text built by Reason from errno.
 */
#include "atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

namespace {

int FlushFile(int fd)
{
#ifdef _WIN32
    return ::_commit(fd);
#else
    return ::fsync(fd);
#endif
}

// Windows refuses to rename over an existing file; the library's rename
// replaces it there too.
int RenameOver(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    // The comma expression copies the error_code into errno, so callers read errno after either
    // branch, as they would after POSIX rename.
    return ec ? (errno = ec.value(), -1) : 0;
#else
    return ::rename(from.c_str(), to.c_str());
#endif
}

// The rename itself lives in the folder: flush it too, or a crash can
// bring back the old contents. Windows has no such flush.
int FlushFolder([[maybe_unused]] const std::filesystem::path& folder)
{
#ifdef _WIN32
    return 0;
#else
    // The Descriptor closes the folder's descriptor once it has been flushed; a folder that cannot
    // be opened reports -1 with errno set by open.
    const AtomicFile::Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.Get() < 0 ? -1 : ::fsync(directory.Get());
#endif
}

} // namespace

std::string AtomicFile::Reason(const std::string& what, int code)
{
    return what + ": " + std::strerror(code);
}

AtomicFile::Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool AtomicFile::Descriptor::Close()
{
    // fd_ is cleared before close, so the destructor never closes the same descriptor a second
    // time, even when this close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

using AtomicFile::Descriptor;
using AtomicFile::Reason;

bool AtomicFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    // A bare file name has no parent path, so its folder is the current directory.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // Errors here are ignored; a folder that cannot be created shows up as the open failure below.
    fs::create_directories(folder, ec);
    // The temporary file sits beside the target, so the rename stays within one folder. O_TRUNC
    // below discards any temporary file left by an earlier failed write.
    const std::string temporary = path + ".tmp";

    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | AtomicFile::OPEN_FLAGS, 0644));
    if (fd.Get() < 0) {
        const int code = errno;
        error = Reason("cannot create " + temporary, code);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        // errno is saved at once, before any later call can change it; it is read only when write
        // returned a negative value.
        const int code = errno;
        if (n < 0 && code == EINTR)
            continue;
        // A write that takes no bytes would loop forever, so it counts as a failure.
        if (n <= 0) {
            error = n < 0 ? Reason("cannot write", code) : std::string("cannot write: nothing was taken");
            std::remove(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // When the flush fails, Close is not called and the destructor closes the file.
    if (FlushFile(fd.Get()) != 0 || !fd.Close()) {
        error = Reason("cannot flush", errno);
        std::remove(temporary.c_str());
        return false;
    }
    if (RenameOver(temporary, path) != 0) {
        const int code = errno;
        error = Reason("cannot rename to " + path, code);
        std::remove(temporary.c_str());
        return false;
    }
    // By now the new contents have replaced the old ones, so the temporary file is not removed.
    // False reports only that they may not yet be durable.
    if (FlushFolder(folder) != 0) {
        error = Reason("cannot flush the folder", errno);
        return false;
    }
    return true;
}

std::string AtomicFile::SetAside(const std::string& path, const std::string& stamp, std::string& error)
{
    namespace fs = std::filesystem;
    const std::string base = path + ".bad-" + stamp;
    std::string target = base;
    std::error_code ec;
    // symlink_status counts even a dangling link as taken. The candidates are the base name, then
    // base-2, base-3 and so on.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    // A missing file or a failed rename gives an empty path, with the message in error.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return target;
}
