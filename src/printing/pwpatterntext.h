#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

// The texts of the PW sensor pattern, shared by the adjustment's print and
// the print file of the A4 check page, which must read alike.
struct PwPatternText {
    // Sent with its zero byte (79 bytes).
    static constexpr std::string_view UPPER_SCALE =
        "-16       -12      -8        -4        0        4         8        12       16";
    // Sent with its zero byte (80 bytes).
    static constexpr std::string_view LOWER_SCALE =
        " 16        12       8        4         0        -4       -8       -12      -16\r";
    static constexpr int LINES = 17;
    static constexpr std::size_t LABEL_SIZE = 78;
    using Label = std::array<std::uint8_t, LABEL_SIZE>;

    // The value read off line n: -8 for line 1, 4 more every second line.
    static constexpr int LabelValue(int line) { return -8 + 4 * ((line + 1) / 2 - 1); }

    // The value right-aligned in 5 characters, again right-aligned in the
    // next 72, then CR; no zero byte.
    static Label LineLabel(int value)
    {
        Label label{};
        label.fill(' ');
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        for (std::size_t i = 0; i < length; ++i) {
            label[5 - length + i] = static_cast<std::uint8_t>(digits[i]);
            label[77 - length + i] = static_cast<std::uint8_t>(digits[i]);
        }
        label[77] = 0x0D;
        return label;
    }
};

static_assert(PwPatternText::UPPER_SCALE.size() == 78);
static_assert(PwPatternText::LOWER_SCALE.size() == 79);
