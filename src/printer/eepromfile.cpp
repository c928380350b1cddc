/*
 * Keeps a 256-byte image in a file using POSIX descriptors. Load reports the file as missing,
 * invalid with a reason, or loaded. SetAside renames a bad file away under a stamped name. Save
 * replaces the file by way of a temporary one. A scope guard closes each descriptor on every
 * return path.
 */
#include "eepromfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string Reason(const std::string& what, int code)
{
    return what + ": " + std::strerror(code);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; a close that fails can lose written data.
    bool Close()
    {
        // Marks the descriptor gone before closing, so the destructor does not close it a second
        // time.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

} // namespace

EepromFile::EepromFile(std::string path)
    : path_(std::move(path))
{
}

EepromFile::LoadResult EepromFile::Load() const
{
    LoadResult result;
    Descriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int code = errno;
        // A missing file is not an error: the result comes back as constructed, with no reason.
        if (code == ENOENT)
            return result;
        result.outcome = LoadResult::Outcome::Invalid;
        result.reason = Reason("it cannot be opened", code);
        return result;
    }
    // One byte more than an image, to see a longer file.
    std::array<std::uint8_t, sizeof(Image) + 1> buffer{};
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd.Get(), buffer.data() + got, buffer.size() - got);
        const int code = errno;
        if (n < 0 && code == EINTR)
            continue;
        if (n < 0) {
            result.outcome = LoadResult::Outcome::Invalid;
            result.reason = Reason("it cannot be read", code);
            return result;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Only exactly 256 bytes pass. A 300-byte file stops at 257 bytes read and is called longer; a
    // 100-byte one gives "it holds 100 bytes, not 256".
    if (got != sizeof(Image)) {
        result.outcome = LoadResult::Outcome::Invalid;
        result.reason = got > sizeof(Image) ? "it holds more than 256 bytes"
                                            : "it holds " + std::to_string(got) + " bytes, not 256";
        return result;
    }
    result.outcome = LoadResult::Outcome::Loaded;
    std::copy_n(buffer.begin(), result.image.size(), result.image.begin());
    return result;
}

std::string EepromFile::SetAside(const std::string& stamp, std::string& error) const
{
    namespace fs = std::filesystem;
    const std::string base = path_ + ".bad-" + stamp;
    std::string target = base;
    std::error_code ec;
    // Tries the stamped name, then adds -2, -3 and so on until no entry of that name exists; a
    // dangling link counts as taken. With stamp S: path.bad-S, path.bad-S-2, and so on.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    // An empty path tells the caller the rename failed, with the reason in error.
    if (ec) {
        error = ec.message();
        return {};
    }
    return target;
}

bool EepromFile::Save(const Image& image, std::string& error) const
{
    namespace fs = std::filesystem;
    const fs::path target(path_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    // Its error is not checked; a folder that cannot be made shows up as the open below failing.
    fs::create_directories(folder, ec);
    const std::string temporary = path_ + ".tmp";

    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        const int code = errno;
        error = Reason("cannot create " + temporary, code);
        return false;
    }
    std::size_t written = 0;
    while (written < image.size()) {
        const ssize_t n = ::write(fd.Get(), image.data() + written, image.size() - written);
        const int code = errno;
        if (n < 0 && code == EINTR)
            continue;
        // A write that takes nothing counts as failure, so the loop cannot spin; the partial
        // temporary is removed.
        if (n <= 0) {
            error = n < 0 ? Reason("cannot write", code) : std::string("cannot write: nothing was taken");
            std::remove(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = Reason("cannot flush", errno);
        std::remove(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path_.c_str()) != 0) {
        const int code = errno;
        error = Reason("cannot rename to " + path_, code);
        std::remove(temporary.c_str());
        return false;
    }
    // The rename itself lives in the folder: flush it too, or a crash can
    // bring back the old image.
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) {
        error = Reason("cannot flush the folder", errno);
        return false;
    }
    return true;
}
