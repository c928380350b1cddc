#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <fcntl.h>

// Files the virtual printer keeps between runs (its EEPROM, its mechanism)
// are never left half written and never overwritten when they cannot be
// read: the two habits they share.
namespace AtomicFile {

// Flags of every open: not inherited by a child process. The link host's
// stand-in libraries carry this code to Windows, where files also need
// binary mode.
#ifdef _WIN32
inline constexpr int OPEN_FLAGS = O_BINARY | O_NOINHERIT;
#else
inline constexpr int OPEN_FLAGS = O_CLOEXEC;
#endif

// "what: " and the system's words for an errno code.
std::string Reason(const std::string& what, int code);

// Closes a file descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; a close that fails can lose written data.
    bool Close();

private:
    int fd_;
};

// Written to "<path>.tmp", flushed, then renamed over the old file and the
// folder flushed, so a crash at any point leaves the previous contents or
// the new ones whole. False with the reason in error.
bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Renames the file to "<path>.bad-<stamp>" (with "-2", "-3" ... when that
// name is taken) so new contents can take its place and the old ones can
// still be looked at. Returns the new path, or empty with the reason in
// error.
std::string SetAside(const std::string& path, const std::string& stamp, std::string& error);

} // namespace AtomicFile
