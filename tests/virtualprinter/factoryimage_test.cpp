/*
 * Checks the identity record that FactoryImage::Build lays out for each model. DecodeHeadId reads
 * the head ID back from the raw bytes: it rejects out-of-range fields and bad check bytes, then
 * rebuilds the 25 characters. Symbol supplies those characters. The parameterized test compares
 * the decoded ID with FactoryImage::HeadId, checks the USB ID against UsbId, and checks the bank
 * markers and fixed bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "virtualprinter/factoryimage.h"

namespace {

// Head ID symbols by code, as the printer's record stores them.
char Symbol(int code)
{
    static constexpr std::string_view symbols = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+-$:";
    // Codes 32 to 71 index the 40 symbols; any other code gives '?'.
    return code >= 32 && code <= 71 ? symbols[static_cast<std::size_t>(code - 32)] : '?';
}

// Rebuilds the 25 characters from the record the way a reader of the EEPROM
// does, checking every range and both check bytes; empty when invalid.
std::string DecodeHeadId(const FactoryImage::Image& e)
{
    for (int a = 0x82; a <= 0x85; ++a)
        if (e[a] > 0xBF)
            return {};
    int sumA = 0;
    int sumB = 0;
    for (int i = 0; i < 6; ++i) {
        if (e[0x87 + i] < 32 || e[0x87 + i] > 71 || e[0x8E + i] < 32 || e[0x8E + i] > 71)
            return {};
        sumA += e[0x87 + i];
        sumB += e[0x8E + i];
    }
    // Each check byte brings its six codes' sum to 94 modulo 256: codes summing to 300 need (94 -
    // 300) & 0xFF = 50.
    if (e[0x86] != ((94 - sumA) & 0xFF) || e[0x8D] != ((94 - sumB) & 0xFF))
        return {};
    if (e[0x95] > 2 || e[0x96] > 3)
        return {};

    // The weights are 1 for 0x96, 2 to 5 for 0x82 to 0x85, 6 to 18 for the 13 symbols and 19 for
    // 0x95, plus 20.
    int s = e[0x96];
    for (int i = 0; i < 4; ++i)
        s += e[0x82 + i] * (2 + i);
    // Byte 0x94 is the seventh symbol, placed between the two six-code groups; neither check byte
    // nor the range test covers it.
    const int symbols[13] = {e[0x87], e[0x88], e[0x89], e[0x8A], e[0x8B], e[0x8C], e[0x94],
                             e[0x8E], e[0x8F], e[0x90], e[0x91], e[0x92], e[0x93]};
    for (int i = 0; i < 13; ++i)
        s += symbols[i] * (6 + i);
    s += e[0x95] * 19 + 20;
    static constexpr std::string_view check = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+";

    // The ID is a digit, eight hex digits, 13 symbols, a digit, '1' and the check character: 25 in
    // all.
    std::string id(1, static_cast<char>('0' + e[0x96]));
    char hex[3];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", e[0x82 + i]);
        id += hex;
    }
    for (const int code : symbols)
        id += Symbol(code);
    id += static_cast<char>('0' + e[0x95]);
    id += '1';
    // The index 36 - s % 37 stays in 0 to 36; s = 74 gives 36, '+'.
    id += check[static_cast<std::size_t>(37 - s % 37 - 1)];
    return id;
}

class FactoryImageTest : public testing::TestWithParam<ModelCode> { };

TEST_P(FactoryImageTest, BanksMarketAndIdentityAreValid)
{
    const ModelCode model = GetParam();
    const auto e = FactoryImage::Build(model);
    for (const int bank : {0x00, 0x40, 0x80, 0xC0}) {
        EXPECT_EQ(e[bank], 0x5A) << bank;
        EXPECT_EQ(e[bank + 1], 0x0F) << bank;
    }
    EXPECT_EQ(e[0x49], 1);
    EXPECT_EQ(e[0x6A], 6);
    EXPECT_EQ(e[0x6B], 6);
    EXPECT_EQ(e[0xA7], 0x98);
    if (model == MODEL_LINE_4200) {
        EXPECT_EQ(e[0xE0], 2);
        // The 23 name bytes end right before the zero at 0xF9.
        const std::string name(e.begin() + 0xE2, e.begin() + 0xF9);
        EXPECT_EQ(name, "KORVA,Pictava Line 4200");
        EXPECT_EQ(e[0xF9], 0);
    } else {
        EXPECT_EQ(e[0xE0], 0);
    }

    EXPECT_EQ(DecodeHeadId(e), FactoryImage::HeadId(model));
    EXPECT_EQ(FactoryImage::HeadId(model).size(), 25u);

    // The 18 bytes 0xC2 to 0xD3.
    const std::string usb(e.begin() + 0xC2, e.begin() + 0xD4);
    EXPECT_EQ(usb, FactoryImage::UsbId(model));
    for (const char c : usb)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << usb;

    EXPECT_EQ(e[0xD4], 0x00);
    EXPECT_EQ(e[0xD5], 0x00);
    EXPECT_GE(e[0xD6], 0x07);
    EXPECT_LE(e[0xD6], 0x0D);
}

INSTANTIATE_TEST_SUITE_P(BothModels, FactoryImageTest, testing::Values(MODEL_LINE_4100, MODEL_LINE_4200));

} // namespace
