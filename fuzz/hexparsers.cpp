#include <cstring>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "fuzztargets.h"
#include "link/hexascii.h"
#include "records/dataconversion.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

namespace {

// The digit's value by the plain definition, -1 for no digit.
int Digit(char c, bool capitalsOnly)
{
    static constexpr std::string_view capitals = "0123456789ABCDEF";
    static constexpr std::string_view small = "0123456789abcdef";
    if (const auto at = capitals.find(c); c != '\0' && at != std::string_view::npos)
        return static_cast<int>(at);
    if (const auto at = small.find(c); !capitalsOnly && c != '\0' && at != std::string_view::npos)
        return static_cast<int>(at);
    return -1;
}

int Pair(char high, char low, bool capitalsOnly)
{
    const int h = Digit(high, capitalsOnly);
    const int l = Digit(low, capitalsOnly);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

} // namespace

// Every hex reader against the plain definition, on any text: the pair
// readers of both letter rules, the link's zero-terminated reader, the
// EEPROM viewer's, and the round trip through the writer.
int FuzzHexParsers(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char first = size > 0 ? text[0] : '\0';
    const char second = size > 1 ? text[1] : '\0';

    for (const bool capitalsOnly : {false, true}) {
        const auto letters = capitalsOnly ? HexAscii::Letters::CapitalsOnly : HexAscii::Letters::AnyCase;
        FUZZ_CHECK(HexAscii::DigitValue(first, letters) == Digit(first, capitalsOnly));
        const auto pair = HexAscii::PairValue(first, second, letters);
        const int expected = Pair(first, second, capitalsOnly);
        FUZZ_CHECK(pair.has_value() == (expected >= 0));
        FUZZ_CHECK(!pair || *pair == expected);
    }

    // Up to the first zero byte, as a C string arrives.
    const std::string terminated = text.substr(0, std::strlen(text.c_str()));
    VirtualClock clock;
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    VirtualPrinterLink link(printer);
    for (const bool throughLink : {false, true}) {
        std::uint8_t value = 0x5A;
        const std::uint8_t ok = throughLink ? link.HexAsciiToBinary(terminated.c_str(), &value)
                                            : HexAscii::HexAsciiToBinary(terminated.c_str(), &value);
        const char low = terminated.size() > 1 ? terminated[1] : '\0';
        const int expected = Pair(terminated.empty() ? '\0' : terminated[0], low, false);
        FUZZ_CHECK(ok == (expected >= 0 ? 1 : 0));
        FUZZ_CHECK(value == (expected >= 0 ? expected : 0xFF));
    }

    std::uint8_t byte = 0xA5;
    const bool parsed = TPDataConversion::ParseHexByte(text, byte);
    const int expected = size < 2 ? -1 : Pair(first, second, true);
    FUZZ_CHECK(parsed == (expected >= 0));
    FUZZ_CHECK(byte == (parsed ? expected : 0xA5));

    // What the writer makes of a byte reads back as that byte.
    char written[2];
    HexAscii::BinaryToHexAscii(static_cast<std::uint8_t>(first), written);
    const auto back = HexAscii::PairValue(written[0], written[1], HexAscii::Letters::CapitalsOnly);
    FUZZ_CHECK(back && *back == static_cast<std::uint8_t>(first));
    return 0;
}
