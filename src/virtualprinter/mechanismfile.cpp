/*
 * Reads and writes the mechanism text file. Load caps the file's size, takes the lever and saved
 * cut lines out of the text itself, and hands the rest to PrinterMechanism::Parse, with the
 * problems of those two lines listed first. Save writes the mechanism's text plus any lever and
 * saved cut lines through AtomicFile, and SetAside also goes through AtomicFile.
 */
#include "mechanismfile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>

#include "virtualprinter/atomicfile.h"

namespace {

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    // Text of nothing but blanks trims to empty; otherwise find_last_not_of must find a character,
    // since first did.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Takes a signed byte's line (the saved cut position, the lever's notch)
// out of the text, blanked so the other lines keep their numbers, and
// reads it.
std::optional<std::int8_t> TakeByteLine(std::string& text, std::string_view key, std::vector<std::string>& problems)
{
    std::optional<std::int8_t> saved;
    std::size_t start = 0;
    // A last line without a newline ends at text.size(), and start = end + 1 then passes the end,
    // so the loop stops.
    for (int number = 1; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line(text.data() + start, end - start);
        // A '#' starts a comment, so "head_angle_lever = 3 # note" reads 3.
        const std::string_view content = line.substr(0, line.find('#'));
        const std::size_t equals = content.find('=');
        if (equals != std::string_view::npos && Trimmed(content.substr(0, equals)) == key) {
            const std::string_view value = Trimmed(content.substr(equals + 1));
            int parsed = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            const std::string where = "line " + std::to_string(number) + ": ";
            // A bad value keeps nothing; a second good line is reported and the first value stays.
            if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || parsed < -128
                || parsed > 127)
                problems.push_back(where + std::string(key) + " = \"" + std::string(value) + "\" is no signed byte");
            else if (saved)
                problems.push_back(where + std::string(key) + " is given again");
            else
                saved = static_cast<std::int8_t>(parsed);
            // Blanked with spaces, not erased, so Parse sees the same line count and never sees
            // this key, good or bad.
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(start),
                      text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        }
        start = end + 1;
    }
    return saved;
}

} // namespace

std::string MechanismFile::PathBeside(const std::string& eepromPath)
{
    constexpr std::string_view extension = ".eep";
    std::string stem = eepromPath;
    // Only a trailing ".eep" after some name is dropped: "a.eep" gives "a-mechanism.txt", but
    // ".eep" alone gives ".eep-mechanism.txt".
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
    // Cleared so the open's own errno is read; a missing file returns the default outcome,
    // Missing.
    errno = 0;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        const int code = errno;
        if (code == ENOENT)
            return result;
        result.outcome = LoadResult::Outcome::Unreadable;
        // An open that failed without setting errno is reported as EIO.
        result.reason = std::string("it cannot be opened: ") + std::strerror(code != 0 ? code : EIO);
        return result;
    }
    // One byte more than the largest file, to see a longer one.
    std::string text(LARGEST_FILE + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end of a short file sets eof and fail, not bad, so only a read error stops
    // here.
    if (in.bad()) {
        result.outcome = LoadResult::Outcome::Unreadable;
        result.reason = "it cannot be read";
        return result;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    // gcount reaches LARGEST_FILE + 1 only when the file is longer than the limit.
    if (text.size() > LARGEST_FILE) {
        result.outcome = LoadResult::Outcome::Unreadable;
        result.reason = "it holds more than " + std::to_string(LARGEST_FILE / 1024) + " KB";
        return result;
    }
    result.outcome = LoadResult::Outcome::Loaded;
    std::vector<std::string> cutProblems;
    result.savedCut = TakeByteLine(text, SAVED_CUT_KEY, cutProblems);
    result.lever = TakeByteLine(text, LEVER_KEY, cutProblems);
    result.parsed = PrinterMechanism::Parse(text);
    result.parsed.problems.insert(result.parsed.problems.begin(), cutProblems.begin(), cutProblems.end());
    return result;
}

std::string MechanismFile::SetAside(const std::string& stamp, std::string& error) const
{
    return AtomicFile::SetAside(path_, stamp, error);
}

bool MechanismFile::Save(const PrinterMechanism& mechanism, const std::string& heading, std::string& error,
                         std::optional<std::int8_t> savedCut, std::optional<std::int8_t> lever) const
{
    std::string text = mechanism.Text(heading);
    // The lever line comes before the saved cut line; Load finds either wherever it stands.
    if (lever) {
        text += "# The notch the head angular lever stands at: in force.\n";
        text += std::string(LEVER_KEY) + " = " + std::to_string(*lever) + "\n";
    }
    if (savedCut) {
        text += "# The cut position the printer saved last (remote commands DD and SV): in force.\n";
        text += std::string(SAVED_CUT_KEY) + " = " + std::to_string(*savedCut) + "\n";
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return AtomicFile::Write(path_, bytes, error);
}
