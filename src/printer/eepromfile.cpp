#include "eepromfile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

EepromFile::EepromFile(std::string path)
    : path_(std::move(path))
{
}

std::optional<EepromFile::Image> EepromFile::Load() const
{
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return std::nullopt;
    Image image{};
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (in.gcount() != static_cast<std::streamsize>(image.size()))
        return std::nullopt;
    // A longer file is not one of ours.
    if (in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return image;
}

bool EepromFile::Save(const Image& image) const
{
    std::error_code ec;
    const std::filesystem::path target(path_);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path_ + ".tmp";

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < image.size()) {
        const ssize_t n = ::write(fd, image.data() + written, image.size() - written);
        if (n <= 0) {
            ::close(fd);
            std::remove(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        std::remove(temporary.c_str());
        return false;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
