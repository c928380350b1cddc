/*
 * Holds, for each adjustment of a virtual printer, the value the printer needs, and builds such a
 * mechanism three ways: drawn from a seed around the values in force (Drawn), read from an EEPROM
 * image (Matching), or parsed from the "key = value" text that Text writes. Every route stores
 * through Set, which clamps to the field's range, so a mechanism never holds a value outside
 * FIELDS. FIELDS is indexed by the Value enum, so its entries must stay in the enum's order. For
 * any mechanism m, Parse(m.Text(h)).Mechanism() equals m, because Text writes every key once and
 * the heading only as comment lines.
 */
#include "printermechanism.h"

#include <algorithm>
#include <charconv>

namespace {

using Field = PrinterMechanism::Field;
constexpr int NONE = PrinterMechanism::NO_ADDRESS;

// The ranges are those the program lets a technician enter, so every
// printer can be adjusted. Addresses follow the printer's EEPROM layout.
// The spread is how far a fresh printer lies from its values in force, as
// after a head replacement: a few units, rarely beyond the pattern's trials.
constexpr std::array<Field, PrinterMechanism::COUNT> FIELDS = {{
    {"bid.vsd1.black", "Bi-D VSD1 Black", -72, 72, 3, 0x60},
    {"bid.vsd1.color", "Bi-D VSD1 Color", -72, 72, 3, 0x64},
    {"bid.vsd2.black", "Bi-D VSD2 Black", -72, 72, 3, 0x61},
    {"bid.vsd2.color", "Bi-D VSD2 Color", -72, 72, 3, 0x65},
    {"bid.vsd2d.black", "Bi-D VSD2' Black", -72, 72, 3, 0x62},
    {"bid.vsd2d.color", "Bi-D VSD2' Color", -72, 72, 3, 0x66},
    {"bid.vsd4.black", "Bi-D VSD4 Black", -72, 72, 3, 0x63},
    {"bid.vsd4.color", "Bi-D VSD4 Color", -72, 72, 3, 0x67},
    {"paper_feed", "PF", -4, 4, 2, 0x77},
    {"first_dot", "First dot position", -72, 72, 16, 0x68},
    {"pw.top", "PW Top", -16, 16, 6, 0x5D},
    {"pw.bottom", "PW Bottom", -16, 16, 6, 0x5F},
    {"pw.left", "PW Left", -8, 24, 4, 0x5E},
    {"pw.right", "PW Right", -8, 24, 4, 0x5C},
    {"pixel_shift.a", "Pixel shift A", -5, 5, 2, 0x97},
    {"pixel_shift.b", "Pixel shift B", -5, 5, 2, 0x98},
    {"pixel_shift.c", "Pixel shift C", -5, 5, 2, 0x99},
    {"pixel_shift.d", "Pixel shift D", -5, 5, 2, 0x9A},
    {"pixel_shift.e", "Pixel shift E", -5, 5, 2, 0x9B},
    {"pixel_shift.f", "Pixel shift F", -5, 5, 2, 0x9C},
    {"head_angle", "Head angle (lever notches)", -8, 8, 3, NONE},
    {"cr_drive_dispersion", "CR motor drive dispersion", -70, 50, 40, NONE},
    {"cut_offset", "Cut position", -64, 64, 12, NONE},
}};

// SplitMix64: the same numbers from a seed with every compiler and library,
// which the standard distributions do not promise.
class Draw {
public:
    // The 32-bit seed becomes the whole 64-bit state, so two seeds never share a sequence.
    explicit Draw(std::uint32_t seed)
        : state_(seed)
    {
    }
    // Returns a value from low to high, both included: Between(-40, 40) has a span of 81 and gives
    // -40 + z % 81.
    int Between(int low, int high)
    {
        // Each call advances the state by a fixed step, so the numbers depend on the order of
        // calls; reordering the draws in Drawn changes every printer made from a given seed.
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const auto span = static_cast<std::uint64_t>(high - low + 1);
        return low + static_cast<int>(z % span);
    }

private:
    std::uint64_t state_;
};

// Every printer's carriage drive is a little different: spread over the
// range the measurement can tell, told apart by the serial number at the
// start of the USB ID.
int DriveDispersionOf(const PrinterMechanism::Eeprom& eeprom)
{
    // XORs in each byte from 0xC2 to 0xCB, then multiplies, so a change in any of these ten bytes
    // changes the result.
    std::uint32_t hash = 2166136261u;
    for (std::size_t address = 0xC2; address < 0xCC; ++address) {
        hash ^= eeprom[address];
        hash *= 16777619u;
    }
    // hash % 111 gives 0 to 110, so the result lies from -65 to 45, inside the carriage drive
    // field's -70 to 50.
    return static_cast<int>(hash % 111) - 65;
}

// Strips spaces, tabs and carriage returns, so files with CRLF line ends parse too; an all-blank
// line becomes empty.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

const std::array<PrinterMechanism::Field, PrinterMechanism::COUNT>& PrinterMechanism::Fields()
{
    return FIELDS;
}

// Clamps rather than rejects: Set(PW_LEFT, 30) stores 24, the top of PW Left's -8 to 24.
void PrinterMechanism::Set(Value value, int to)
{
    const Field& field = FIELDS[value];
    values_[value] = std::clamp(to, field.minimum, field.maximum);
}

// With inForce left at its default of all zeros, each value is drawn around 0.
PrinterMechanism PrinterMechanism::Drawn(std::uint32_t seed, const Values& inForce)
{
    PrinterMechanism mechanism;
    Draw draw(seed);
    for (std::size_t i = 0; i < COUNT; ++i) {
        const Field& field = FIELDS[i];
        // The carriage drive is measured, not corrected: any within its spread.
        if (i == CR_DRIVE_DISPERSION) {
            // Ignores inForce and uses a single draw, so this value is spread evenly rather than
            // peaked at the centre.
            mechanism.Set(CR_DRIVE_DISPERSION, draw.Between(-field.drawn, field.drawn));
            continue;
        }
        // The difference of two even draws: small offsets often, the
        // spread's own rarely.
        const int off = draw.Between(0, field.drawn) - draw.Between(0, field.drawn);
        mechanism.Set(static_cast<Value>(i), inForce[i] + off);
    }
    return mechanism;
}

// Fields without an EEPROM address keep 0, so head angle and cut offset read 0 in a factory-fresh
// printer.
PrinterMechanism PrinterMechanism::Matching(const Eeprom& eeprom)
{
    PrinterMechanism mechanism;
    for (std::size_t i = 0; i < COUNT; ++i) {
        if (FIELDS[i].address != NO_ADDRESS)
            mechanism.Set(static_cast<Value>(i),
                          static_cast<std::int8_t>(eeprom[static_cast<std::size_t>(FIELDS[i].address)]));
    }
    mechanism.Set(CR_DRIVE_DISPERSION, DriveDispersionOf(eeprom));
    return mechanism;
}

// Each heading line becomes a "# " comment: "a\nb" gives "# a" and "# b"; a final newline adds no
// empty comment, and an empty heading adds none.
std::string PrinterMechanism::Text(std::string_view heading) const
{
    std::string text;
    std::size_t start = 0;
    while (start < heading.size()) {
        // find returns npos on the last line, and min turns it into the text's end.
        const std::size_t end = std::min(heading.find('\n', start), heading.size());
        text += "# ";
        text += heading.substr(start, end - start);
        text += '\n';
        start = end + 1;
    }
    for (std::size_t i = 0; i < COUNT; ++i) {
        text += FIELDS[i].key;
        text += " = ";
        text += std::to_string(values_[i]);
        text += '\n';
    }
    return text;
}

// Goes through Set, so values clamp to their ranges; values from Parse are already in range, and
// ones never given are 0.
PrinterMechanism PrinterMechanism::Parsed::Mechanism() const
{
    PrinterMechanism mechanism;
    for (std::size_t i = 0; i < COUNT; ++i)
        mechanism.Set(static_cast<Value>(i), values[i]);
    return mechanism;
}

PrinterMechanism::Parsed PrinterMechanism::Parse(std::string_view text)
{
    Parsed parsed;
    std::array<bool, COUNT> given{};
    std::size_t start = 0;
    // Counts every line, blank or comment, so reported numbers match an editor's line numbers; a
    // text ending in "\n" stops without an extra empty line.
    for (int number = 1; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A "#" anywhere starts a comment, so "pw.top = 3 # note" reads as "pw.top = 3".
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto problem = [&](const std::string& what) {
            parsed.problems.push_back("line " + std::to_string(number) + ": " + what);
        };
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem("\"" + std::string(line) + "\" is no \"key = value\" line");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        // Keys match exactly, case included, with the spaces around them already trimmed.
        const auto field = std::find_if(FIELDS.begin(), FIELDS.end(), [&](const Field& f) { return f.key == key; });
        if (field == FIELDS.end()) {
            problem("\"" + std::string(key) + "\" is no value of the printer");
            continue;
        }
        const auto index = static_cast<std::size_t>(field - FIELDS.begin());
        // One sign at most: "+-7" is no number, though the digits after "+" read as one.
        std::string_view digits = value;
        // from_chars takes no leading "+", so "+7" loses its "+" first; a lone "+" is kept and
        // then fails as no number.
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
            digits.remove_prefix(1);
        int parsedValue = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsedValue);
        // An overflowing number fails here as no whole number, as do trailing characters such as
        // "7x".
        if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) {
            problem(std::string(key) + " = \"" + std::string(value) + "\" is no whole number");
            continue;
        }
        // The range is checked before duplicates, so a repeated key with a bad value is reported
        // as bad, and the first good line keeps its value.
        if (parsedValue < field->minimum || parsedValue > field->maximum) {
            problem(std::string(key) + " = " + std::to_string(parsedValue) + " is outside "
                    + std::to_string(field->minimum) + " to " + std::to_string(field->maximum));
            continue;
        }
        if (given[index]) {
            problem(std::string(key) + " is given again");
            continue;
        }
        given[index] = true;
        parsed.values[index] = parsedValue;
    }
    // These reports follow all line reports, each in field order.
    for (std::size_t i = 0; i < COUNT; ++i) {
        if (!given[i])
            parsed.problems.push_back(std::string(FIELDS[i].key) + " is not given: taken as 0");
    }
    return parsed;
}
