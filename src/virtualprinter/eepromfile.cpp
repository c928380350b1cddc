/*
 * Stores the virtual printer's 256-byte EEPROM image in one file. Load tells a missing file apart
 * from one that cannot be used. SetAside moves an unusable file out of the way, and Save writes
 * through AtomicFile.
 */
#include "eepromfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "virtualprinter/atomicfile.h"

using AtomicFile::Descriptor;
using AtomicFile::Reason;

EepromFile::EepromFile(std::string path)
    : path_(std::move(path))
{
}

EepromFile::LoadResult EepromFile::Load() const
{
    LoadResult result;
    Descriptor fd(::open(path_.c_str(), O_RDONLY | AtomicFile::OPEN_FLAGS));
    if (fd.Get() < 0) {
        const int code = errno;
        // A file that does not exist leaves the default Missing outcome, which is not an error: it
        // is a first run.
        if (code == ENOENT)
            return result;
        result.outcome = LoadResult::Outcome::Invalid;
        result.reason = Reason("it cannot be opened", code);
        return result;
    }
    // One byte more than an image, to see a longer file.
    std::array<std::uint8_t, sizeof(Image) + 1> buffer{};
    std::size_t got = 0;
    // Reads until the buffer is full or end of file, so short reads and EINTR do not end the read
    // early.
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
    // A 257-byte read means the file is longer than 256 bytes; 100 bytes gives "it holds 100
    // bytes, not 256". An empty file is Invalid too, not Missing.
    if (got != sizeof(Image)) {
        result.outcome = LoadResult::Outcome::Invalid;
        result.reason = got > sizeof(Image) ? "it holds more than 256 bytes"
                                            : "it holds " + std::to_string(got) + " bytes, not 256";
        return result;
    }
    result.outcome = LoadResult::Outcome::Loaded;
    // Only the first 256 bytes are copied; the spare byte exists only to detect a longer file.
    std::copy_n(buffer.begin(), result.image.size(), result.image.begin());
    return result;
}

std::string EepromFile::SetAside(const std::string& stamp, std::string& error) const
{
    return AtomicFile::SetAside(path_, stamp, error);
}

bool EepromFile::Save(const Image& image, std::string& error) const
{
    // The array converts to the byte span AtomicFile::Write takes.
    return AtomicFile::Write(path_, image, error);
}
