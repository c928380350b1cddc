/*
 * Builds the 256-byte EEPROM image of a new virtual printer of either model. It sets fixed
 * counters, market bytes and adjustment values, then stores the model's head ID, USB ID and IEEE
 * 1394 ID. The head ID's check character is computed from its body. The ID bytes are written with
 * their own symbol codes and per-group check bytes. Multi-byte values are stored low byte first.
 */
#include "factoryimage.h"

#include <cstddef>
#include <string>

#include "link/hexascii.h"
#include "link/modelnames.h"

namespace {

using Image = FactoryImage::Image;

// Head IDs without their check character; it is computed below.
constexpr std::string_view HEAD_ID_BODY4100 = "12A0B3C1FKXR7M2PD4TAWH11";
constexpr std::string_view HEAD_ID_BODY4200 = "0317A2B09NC5HQ8ZE3LUGF21";

int SymbolCode(char c)
{
    if (c >= 'A' && c <= 'H')
        return 32 + (c - 'A');
    if (c >= 'J' && c <= 'N')
        return 40 + (c - 'J');
    if (c >= 'P' && c <= 'Z')
        return 45 + (c - 'P');
    if (c >= '0' && c <= '9')
        return 56 + (c - '0');
    switch (c) {
    case '%':
        return 66;
    case '*':
        return 67;
    case '+':
        return 68;
    case '-':
        return 69;
    case '$':
        return 70;
    case ':':
        return 71;
    default:
        return 0;
    }
}

// Takes a code 1-37 to one of 37 characters: 1 is 'A' and 37 is '+'. This numbering differs from
// SymbolCode's.
char CheckCharacter(int code)
{
    static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+";
    return alphabet[static_cast<std::size_t>(code - 1)];
}

int HexPair(std::string_view text, std::size_t at)
{
    // A pair that is not two capital hex digits counts as 0.
    return HexAscii::PairValue(text[at], text[at + 1], HexAscii::Letters::CapitalsOnly).value_or(0);
}

// Check character of positions 1-24 (0-based indexes 0-23).
char HeadIdCheck(std::string_view body)
{
    // Weighted sum: the digit at position 1 has weight 1, the four hex pairs at positions 2-9 have
    // weights 2-5, and the symbols at positions 10-22 have weights 6-18. The digit at position 23
    // has weight 19, and a fixed 20 is added, so character 24 does not enter the sum.
    int sum = (body[0] - '0') * 1;
    for (int i = 0; i < 4; ++i)
        sum += HexPair(body, 1 + 2 * static_cast<std::size_t>(i)) * (2 + i);
    for (int position = 10; position <= 22; ++position)
        sum += SymbolCode(body[static_cast<std::size_t>(position - 1)]) * (position - 4);
    sum += (body[22] - '0') * 19 + 1 * 20;
    // sum % 37 lies in 0-36, so the code lies in 1-37. A remainder of 36 gives 'A', and 0 gives
    // '+'.
    return CheckCharacter(37 - sum % 37);
}

void PutHeadId(Image& image, std::string_view id)
{
    auto symbol = [&](int position) {
        return static_cast<std::uint8_t>(SymbolCode(id[static_cast<std::size_t>(position - 1)]));
    };
    // Bytes 0x82-0x85 hold positions 2-9 as four byte values.
    for (int i = 0; i < 4; ++i)
        image[0x82 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(HexPair(id, 1 + 2 * static_cast<std::size_t>(i)));
    int sumA = 0;
    for (int position = 10; position <= 15; ++position) {
        image[0x87 + static_cast<std::size_t>(position - 10)] = symbol(position);
        sumA += symbol(position);
    }
    int sumB = 0;
    for (int position = 17; position <= 22; ++position) {
        image[0x8E + static_cast<std::size_t>(position - 17)] = symbol(position);
        sumB += symbol(position);
    }
    // Each group's check byte is 94 minus its six symbol codes, wrapped to a byte. Six 'A's (32
    // each) sum to 192, and 94 - 192 = -98 stores 158.
    image[0x86] = static_cast<std::uint8_t>((94 - sumA) & 0xFF);
    image[0x8D] = static_cast<std::uint8_t>((94 - sumB) & 0xFF);
    // Position 16 sits between the two groups but is stored after them. The digits at positions 23
    // and 1 are stored as plain values.
    image[0x94] = symbol(16);
    image[0x95] = static_cast<std::uint8_t>(id[22] - '0');
    image[0x96] = static_cast<std::uint8_t>(id[0] - '0');
}

// Low byte first: 1097 (0x0449) stores 0x49, then 0x04.
void PutWord(Image& image, std::size_t address, std::uint16_t value)
{
    image[address] = static_cast<std::uint8_t>(value & 0xFF);
    image[address + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Low byte first over four bytes: 5120 (0x1400) stores 00 14 00 00.
void PutLong(Image& image, std::size_t address, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        image[address + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

// Each value takes one byte in two's complement, so -2 stores 0xFE.
void PutSigned(Image& image, std::size_t address, std::initializer_list<int> values)
{
    for (const int value : values)
        image[address++] = static_cast<std::uint8_t>(value & 0xFF);
}

// No terminator is written; the text takes exactly its own length.
void PutText(Image& image, std::size_t address, std::string_view text)
{
    for (const char c : text)
        image[address++] = static_cast<std::uint8_t>(c);
}

} // namespace

std::string_view FactoryImage::HeadId(ModelCode model)
{
    // Built once on first use, with the computed check character appended as the 25th character.
    static const std::string id4100 = std::string(HEAD_ID_BODY4100) + HeadIdCheck(HEAD_ID_BODY4100);
    static const std::string id4200 = std::string(HEAD_ID_BODY4200) + HeadIdCheck(HEAD_ID_BODY4200);
    // Any model other than MODEL_LINE_4200 gets the 4100 ID.
    return model == MODEL_LINE_4200 ? id4200 : id4100;
}

std::string_view FactoryImage::UsbId(ModelCode model)
{
    // Serial number, then the stamp of 15 March 2026, 10:20:40.
    return model == MODEL_LINE_4200 ? "4200J00456R3FAKA10" : "4100J00123R3FAKA10";
}

std::array<std::uint8_t, 5> FactoryImage::Ieee1394Id(ModelCode model)
{
    if (model == MODEL_LINE_4200)
        return {0x00, 0x00, 0x0B, 0x72, 0x9E};
    return {0x00, 0x00, 0x0A, 0x3C, 0x51};
}

FactoryImage::Image FactoryImage::Build(ModelCode model)
{
    // The image starts all zero, so every byte not set below stays 0.
    Image image{};
    // The same two bytes start each of the four 64-byte banks.
    for (const std::size_t bank : {0x00, 0x40, 0x80, 0xC0}) {
        image[bank] = 0x5A;
        image[bank + 1] = 0x0F;
    }
    image[0x02] = 0x10;
    image[0x03] = 0x01;

    // Service counters of a printer that has run its factory tests.
    PutWord(image, 0x20, 412); // waste ink pad counter
    PutWord(image, 0x2E, 3); // CL1
    PutWord(image, 0x30, 1); // CL2
    PutWord(image, 0x32, 0); // CL3/CL4
    PutWord(image, 0x34, 2); // Timer CL
    PutWord(image, 0x36, 0); // Exchange CL
    PutWord(image, 0x38, 0); // Replace CL
    image[0x3A] = 1; // initial ink charge count
    PutWord(image, 0x6E, 24); // cut count
    PutLong(image, 0x78, 37); // total print page
    PutLong(image, 0x7C, 5120); // total print pass

    // Market setting of the model.
    image[0x49] = 1;
    image[0x6A] = 6;
    image[0x6B] = 6;
    image[0xA7] = 0x98;
    // Only the 4200 carries the model name text at 0xE2.
    if (model == MODEL_LINE_4200) {
        image[0xE0] = 2;
        PutText(image, 0xE2, EEPROM_MODEL_NAME);
        image[0xF9] = 0x00;
    } else {
        image[0xE0] = 0;
    }

    // Adjustment values from the factory line.
    PutSigned(image, 0x5C, {3, -2, 5, 1}); // PW sensor
    PutSigned(image, 0x60, {4, -3, 12, -8, 0, 7, -5, 2}); // Bi-D
    PutSigned(image, 0x68, {2}); // first dot position
    PutWord(image, 0x6C, 1097); // CR motor drive measurement
    PutSigned(image, 0x77, {-1}); // PF
    PutSigned(image, 0x97, {0, 1, -1, 0, 2, 0}); // pixel shift
    PutSigned(image, 0xAC, {3}); // CR motor drive dispersion
    image[0xB9] = 0x21;
    image[0xBA] = 0x07;

    // The head ID fills 0x82-0x96. The 18-character USB ID fills 0xC2-0xD3, which ends just before
    // the five IEEE 1394 bytes at 0xD4-0xD8.
    PutHeadId(image, HeadId(model));
    PutText(image, 0xC2, UsbId(model));
    const auto ieee = Ieee1394Id(model);
    for (std::size_t i = 0; i < ieee.size(); ++i)
        image[0xD4 + i] = ieee[i];
    return image;
}
