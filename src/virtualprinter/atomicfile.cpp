#include "atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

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
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string temporary = path + ".tmp";

    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        const int code = errno;
        error = Reason("cannot create " + temporary, code);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        const int code = errno;
        if (n < 0 && code == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? Reason("cannot write", code) : std::string("cannot write: nothing was taken");
            std::remove(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = Reason("cannot flush", errno);
        std::remove(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        error = Reason("cannot rename to " + path, code);
        std::remove(temporary.c_str());
        return false;
    }
    // The rename itself lives in the folder: flush it too, or a crash can
    // bring back the old contents.
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) {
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
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return target;
}
