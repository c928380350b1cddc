#pragma once

#include <charconv>
#include <string_view>

// A value typed into an edit: a decimal integer with one optional sign and
// nothing else. Any other text ("+-5", "5 ", "abc") counts as `otherwise`,
// which each item chooses outside its range.
inline int DecimalOr(std::string_view text, int otherwise)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // The reader below takes a minus of its own: one sign only.
        if (!text.empty() && text.front() == '-')
            return otherwise;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return otherwise;
    return value;
}
