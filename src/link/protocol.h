#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "link/linktypes.h"

// The printer's vocabulary on the data channel: printer commands, raster
// runs, factory commands and remote commands. The program's writers build
// their bytes from it and the virtual printer reads them with it, so the
// two cannot drift apart. (The tests keep their own literal bytes.)

// Ink colour codes of raster blocks and patterns.
enum InkColor : std::uint8_t {
    INK_BLACK = 0,
    INK_CYAN = 2,
    INK_MAGENTA = 3,
    INK_YELLOW = 4,
    INK_GRAY = 10,
    INK_LIGHT_CYAN = 12,
    INK_LIGHT_MAGENTA = 13,
};

// Dot types of the job header and the Bi-D values.
enum BidDotType : std::uint8_t {
    DOT_VSD1 = 10,
    DOT_VSD2 = 11,
    DOT_VSD2D = 12, // VSD2'
    DOT_VSD4 = 13,
};

// The colour byte the printer expects in a raster block header. Codes
// outside the set are never passed; they map to the black byte 0x00.
constexpr std::uint8_t InkColorByte(InkColor color)
{
    switch (color) {
    case INK_BLACK:
        return 0x00;
    case INK_CYAN:
        return 0x02;
    case INK_MAGENTA:
        return 0x01;
    case INK_YELLOW:
        return 0x04;
    case INK_GRAY:
        return 0x10;
    case INK_LIGHT_CYAN:
        return 0x12;
    case INK_LIGHT_MAGENTA:
        return 0x11;
    }
    return 0x00;
}

// The dot-size byte of the job header: 0x00 for 0 and any unknown value.
constexpr std::uint8_t DotSizeByte(std::uint8_t dotType)
{
    switch (dotType) {
    case DOT_VSD1:
        return 0x12;
    case DOT_VSD2:
        return 0x11;
    case DOT_VSD2D:
        return 0x13;
    case DOT_VSD4:
        return 0x10;
    default:
        return 0x00;
    }
}

namespace Protocol {

// Every count and 16-bit argument goes low byte first; signed values in
// two's complement.
constexpr std::uint8_t LowByte(unsigned value)
{
    return static_cast<std::uint8_t>(value & 0xFFu);
}

constexpr std::uint8_t HighByte(unsigned value)
{
    return static_cast<std::uint8_t>((value >> 8) & 0xFFu);
}

constexpr std::uint16_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

constexpr std::int16_t ReadSignedWord(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::int16_t>(ReadWord(bytes, at));
}

inline constexpr std::uint8_t ESC = 0x1B;
inline constexpr std::uint8_t CR = 0x0D;
inline constexpr std::uint8_t LF = 0x0A;
inline constexpr std::uint8_t FF = 0x0C;

// The letter after ESC.
inline constexpr std::uint8_t INIT = '@'; // ESC @
inline constexpr std::uint8_t DIRECTION = 'U'; // ESC U n
inline constexpr std::uint8_t LINE_HOME = '<'; // ESC < CR
inline constexpr std::uint8_t MOVE_HORIZONTAL = '\\'; // ESC \ nL nH
inline constexpr std::uint8_t RASTER_BLOCK = 'i'; // ESC i colour compression bits nL nH mL mH
inline constexpr std::uint8_t EXTENDED = '('; // ESC ( letter countL countH parameters
inline constexpr std::uint8_t FACTORY = '|'; // ESC | 00 countL countH key code ...

inline constexpr std::size_t RASTER_HEADER_SIZE = 9;
inline constexpr std::uint8_t RUN_LENGTH_CODED = 1; // the only compression sent

// ESC ( commands: the letter and the count of parameter bytes.
struct ExtendedCommand {
    std::uint8_t letter;
    std::uint16_t count;
};

inline constexpr ExtendedCommand GRAPHICS_MODE{'G', 1};
inline constexpr ExtendedCommand UNIT{'U', 1};
inline constexpr ExtendedCommand UNIT_EXTENDED{'U', 5};
inline constexpr ExtendedCommand DOT_SIZE{'e', 2};
inline constexpr ExtendedCommand COLOR_MODE{'K', 2};
inline constexpr ExtendedCommand MOVE_VERTICAL{'v', 2};
inline constexpr ExtendedCommand RESOLUTION{'D', 4};
inline constexpr ExtendedCommand REMOTE_ENTER{'R', 8};

inline constexpr std::array<ExtendedCommand, 8> EXTENDED_COMMANDS = {
    GRAPHICS_MODE, UNIT, UNIT_EXTENDED, DOT_SIZE, COLOR_MODE, MOVE_VERTICAL, RESOLUTION, REMOTE_ENTER};

inline constexpr std::size_t EXTENDED_HEADER_SIZE = 5;

constexpr std::array<std::uint8_t, EXTENDED_HEADER_SIZE> ExtendedHeader(ExtendedCommand command)
{
    return {ESC, EXTENDED, command.letter, LowByte(command.count), HighByte(command.count)};
}

constexpr bool IsExtendedLetter(std::uint8_t letter)
{
    for (const ExtendedCommand& command : EXTENDED_COMMANDS) {
        if (command.letter == letter)
            return true;
    }
    return false;
}

// A letter the printer knows, with a count it takes for that letter.
constexpr bool IsExtendedCount(std::uint8_t letter, std::size_t count)
{
    for (const ExtendedCommand& command : EXTENDED_COMMANDS) {
        if (command.letter == letter && command.count == count)
            return true;
    }
    return false;
}

inline constexpr std::uint8_t GRAPHICS_ON = 1;
// Page 8, vertical 2, horizontal 1, in units of 1/2880 inch.
inline constexpr std::array<std::uint8_t, 5> UNIT_EXTENDED_PARAMETERS = {0x08, 0x02, 0x01, 0x40, 0x0B};

// The colour mode byte: 1 for mode 0, 2 for mode 1, 0 otherwise.
constexpr std::uint8_t ColorModeByte(int mode)
{
    return mode == 0 ? 1 : (mode == 1 ? 2 : 0);
}

inline constexpr std::array<InkColor, 7> INK_COLORS = {INK_BLACK,   INK_GRAY,          INK_CYAN,  INK_LIGHT_CYAN,
                                                       INK_MAGENTA, INK_LIGHT_MAGENTA, INK_YELLOW};

constexpr bool IsColorByte(std::uint8_t byte)
{
    for (const InkColor color : INK_COLORS) {
        if (InkColorByte(color) == byte)
            return true;
    }
    return false;
}

// Raster runs: a counter byte, then data. 0x80-0xFF repeat the next byte
// 257 - counter times; 0x00-0x7F copy the next counter + 1 bytes (the job
// writer only sends 0x00, a single byte).
inline constexpr int MAX_RUN = 129;

constexpr std::uint8_t RunCounter(int count)
{
    return count == 1 ? 0x00 : LowByte(static_cast<unsigned>(257 - count));
}

constexpr bool IsLiteralRun(std::uint8_t counter)
{
    return counter < 0x80;
}

constexpr std::size_t RunLength(std::uint8_t counter)
{
    return IsLiteralRun(counter) ? std::size_t{counter} + 1 : 257 - std::size_t{counter};
}

// Factory commands: ESC "|" 00, the count of the bytes from the key on,
// the key, the code, its complement and the code rotated right by one,
// then the arguments.
inline constexpr std::uint8_t FACTORY_MARK = 0x00;
inline constexpr std::size_t FACTORY_COUNT_FROM = 5;
inline constexpr std::size_t FACTORY_HEADER_SIZE = 10;

struct FactoryCode {
    std::uint8_t code;
    std::size_t length; // total bytes sent
};

inline constexpr FactoryCode FACTORY_BID_VALUE{0x00, 14};
inline constexpr FactoryCode FACTORY_CLEANING{0x84, 11};
inline constexpr FactoryCode FACTORY_CR_HOME{0x81, 10};
inline constexpr FactoryCode FACTORY_COMMAND_50{0x50, 10};
inline constexpr FactoryCode FACTORY_PF_VALUE{0x04, 11};
inline constexpr FactoryCode FACTORY_CR_MOVE{0xC4, 14};
inline constexpr FactoryCode FACTORY_COMMAND_C5{0xC5, 14};
inline constexpr FactoryCode FACTORY_COMMAND_CF{0xCF, 14};
inline constexpr FactoryCode FACTORY_COMMAND_D1{0xD1, 11};
inline constexpr FactoryCode FACTORY_COMMAND_F1{0xF1, 16};
inline constexpr FactoryCode FACTORY_COMMAND_F2{0xF2, 11};
inline constexpr FactoryCode FACTORY_EXCHANGE{0x82, 27};

inline constexpr std::array<FactoryCode, 12> FACTORY_CODES = {
    FACTORY_BID_VALUE,  FACTORY_CLEANING,   FACTORY_CR_HOME,    FACTORY_COMMAND_50,
    FACTORY_PF_VALUE,   FACTORY_CR_MOVE,    FACTORY_COMMAND_C5, FACTORY_COMMAND_CF,
    FACTORY_COMMAND_D1, FACTORY_COMMAND_F1, FACTORY_COMMAND_F2, FACTORY_EXCHANGE};

constexpr std::optional<std::size_t> FactoryLength(std::uint8_t code)
{
    for (const FactoryCode& factory : FACTORY_CODES) {
        if (factory.code == code)
            return factory.length;
    }
    return std::nullopt;
}

constexpr std::uint8_t FactoryComplement(std::uint8_t code)
{
    return static_cast<std::uint8_t>(code ^ 0xFF);
}

constexpr std::uint8_t FactoryRotated(std::uint8_t code)
{
    return static_cast<std::uint8_t>((code >> 1) | ((code & 1) << 7));
}

inline constexpr std::array<std::uint8_t, 17> EXCHANGE_ARGUMENTS = {
    0x00, 0x00, 0xA6, 0x0C, 0x01, 0x00, 0x00, 0xA6, 0x0C, 0x05, 0x00, 0x00, 0xA6, 0x0C, 0x05, 0xFF, 0x08};
static_assert(FACTORY_HEADER_SIZE + EXCHANGE_ARGUMENTS.size() == FACTORY_EXCHANGE.length);

inline constexpr std::uint8_t CLEANING_HEAD = 3;
inline constexpr std::uint8_t CLEANING_INK_CHARGE = 12;

// Head group of the Bi-D value command.
inline constexpr std::uint8_t BID_HEAD_BLACK = 1;
inline constexpr std::uint8_t BID_HEAD_COLOR = 2;

// The head's byte for each dot type in the Bi-D value command; VSD2' and
// VSD4 are 4 and 3. 0 for anything else.
constexpr std::uint8_t BidDotByte(std::uint8_t dotType)
{
    switch (dotType) {
    case DOT_VSD1:
        return 1;
    case DOT_VSD2:
        return 2;
    case DOT_VSD2D:
        return 4;
    case DOT_VSD4:
        return 3;
    default:
        return 0;
    }
}

constexpr std::optional<BidDotType> BidDotTypeOfByte(std::uint8_t byte)
{
    for (const BidDotType dotType : {DOT_VSD1, DOT_VSD2, DOT_VSD2D, DOT_VSD4}) {
        if (BidDotByte(dotType) == byte)
            return dotType;
    }
    return std::nullopt;
}

// Remote mode: entered with ESC ( R and "REMOTE1", left with ESC 00 00 00.
// Inside it each command is two letters, a count and its parameters.
inline constexpr std::array<std::uint8_t, 8> REMOTE_ENTER_PARAMETERS = {0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'};
static_assert(REMOTE_ENTER_PARAMETERS.size() == REMOTE_ENTER.count);

constexpr std::array<std::uint8_t, EXTENDED_HEADER_SIZE + REMOTE_ENTER_PARAMETERS.size()> RemoteEnterSequence()
{
    std::array<std::uint8_t, EXTENDED_HEADER_SIZE + REMOTE_ENTER_PARAMETERS.size()> bytes{};
    const auto header = ExtendedHeader(REMOTE_ENTER);
    for (std::size_t i = 0; i < header.size(); ++i)
        bytes[i] = header[i];
    for (std::size_t i = 0; i < REMOTE_ENTER_PARAMETERS.size(); ++i)
        bytes[header.size() + i] = REMOTE_ENTER_PARAMETERS[i];
    return bytes;
}

inline constexpr auto REMOTE_ENTER_SEQUENCE = RemoteEnterSequence();
inline constexpr std::array<std::uint8_t, 4> REMOTE_EXIT_SEQUENCE = {ESC, 0x00, 0x00, 0x00};

struct RemoteCommand {
    std::string_view name;
    std::uint16_t count;
};

inline constexpr std::size_t REMOTE_HEADER_SIZE = 4;

constexpr std::array<std::uint8_t, REMOTE_HEADER_SIZE> RemoteHeader(RemoteCommand command)
{
    return {static_cast<std::uint8_t>(command.name[0]), static_cast<std::uint8_t>(command.name[1]),
            LowByte(command.count), HighByte(command.count)};
}

// "SN": 00 04, a 42-byte serial table and its 16-bit sum.
inline constexpr std::size_t SERIAL_TABLE_SIZE = 42;
inline constexpr std::array<std::uint8_t, 2> SERIAL_TABLE_PREFIX = {0x00, 0x04};
inline constexpr RemoteCommand SERIAL_TABLE{"SN", 2 + SERIAL_TABLE_SIZE + 2};
// "NC": the printer's own nozzle check.
inline constexpr RemoteCommand NOZZLE_CHECK{"NC", 2};
inline constexpr std::array<std::uint8_t, 2> NOZZLE_CHECK_PARAMETERS = {0x00, 0x00};
// "DD": 00 10 00, the cut position as a signed byte, 02.
inline constexpr RemoteCommand CUT_POSITION{"DD", 5};
inline constexpr std::array<std::uint8_t, 3> CUT_POSITION_PREFIX = {0x00, 0x10, 0x00};
inline constexpr std::uint8_t CUT_POSITION_SUFFIX = 0x02;
// "SV": keeps what "DD" set.
inline constexpr RemoteCommand SAVE{"SV", 0};

} // namespace Protocol
