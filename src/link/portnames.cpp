/*
 * Recognises printer port names by their prefix and turns them into the port numbers the device
 * link takes, by parsing the decimal digits after USB or LPT.
 */
#include "portnames.h"

#include <cstdint>
#include <string>

namespace {

// The number after the prefix: everything up to and including the first
// prefix is dropped, then the first ':' wherever it stands.
std::int64_t NumberAfter(std::string_view name, std::string_view prefix)
{
    std::string rest(name.substr(name.find(prefix) + prefix.size()));
    if (const auto colon = rest.find(':'); colon != std::string::npos)
        rest.erase(colon, 1);
    // Nine digits at most keep n below one billion, so the sum cannot overflow. For example,
    // "USB001" leaves rest "001" and n 1.
    if (rest.empty() || rest.size() > 9)
        return -1;
    std::int64_t n = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

bool PortNames::IsPrinterPort(std::string_view name)
{
    return name.starts_with("USB") || name.starts_with("VXUSB") || name.starts_with("LPT");
}

PortNumber PortNames::NumberOf(std::string_view name)
{
    std::int64_t base = 0;
    std::int64_t n = -1;
    // VXUSB names also contain USB, so "VXUSB2:" leaves rest "2" and gives port 1026.
    if (name.find("USB") != std::string_view::npos) {
        base = 1024;
        n = NumberAfter(name, "USB");
    } else if (name.find("LPT") != std::string_view::npos) {
        base = 1151;
        n = NumberAfter(name, "LPT");
    }
    if (n < 0)
        return 0;
    return static_cast<PortNumber>((base + n) & 0xFFFF);
}
