#include "mechanismfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>

#include "virtualprinter/atomicfile.h"

std::string MechanismFile::PathBeside(const std::string& eepromPath)
{
    constexpr std::string_view extension = ".eep";
    std::string stem = eepromPath;
    if (stem.size() > extension.size() && stem.ends_with(extension))
        stem.resize(stem.size() - extension.size());
    return stem + "-mechanism.txt";
}

MechanismFile::MechanismFile(std::string path)
    : path_(std::move(path))
{
}

MechanismFile::LoadResult MechanismFile::Load() const
{
    LoadResult result;
    errno = 0;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        const int code = errno;
        if (code == ENOENT)
            return result;
        result.outcome = LoadResult::Outcome::Unreadable;
        result.reason = std::string("it cannot be opened: ") + std::strerror(code != 0 ? code : EIO);
        return result;
    }
    // One byte more than the largest file, to see a longer one.
    std::string text(LARGEST_FILE + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        result.outcome = LoadResult::Outcome::Unreadable;
        result.reason = "it cannot be read";
        return result;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > LARGEST_FILE) {
        result.outcome = LoadResult::Outcome::Unreadable;
        result.reason = "it holds more than " + std::to_string(LARGEST_FILE / 1024) + " KB";
        return result;
    }
    result.outcome = LoadResult::Outcome::Loaded;
    result.parsed = PrinterMechanism::Parse(text);
    return result;
}

std::string MechanismFile::SetAside(const std::string& stamp, std::string& error) const
{
    return AtomicFile::SetAside(path_, stamp, error);
}

bool MechanismFile::Save(const PrinterMechanism& mechanism, const std::string& heading, std::string& error) const
{
    const std::string text = mechanism.Text(heading);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return AtomicFile::Write(path_, bytes, error);
}
