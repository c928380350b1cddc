/*
 * Converts a 25-character head ID to and from its EEPROM record at RECORD_ADDRESS. WriteHeadId
 * checks each position, the fixed '1' and the check character against CheckValue, then adds two
 * check bytes and writes the whole record. ReadHeadId reads the record, and RecordText validates
 * it and rebuilds the text. The check character is never stored; it is recomputed from the
 * contents.
 */
#include "headid.h"

#include <algorithm>

#include <array>

#include "records/eepromaccess.h"

namespace {

// Both alphabets in code order: the symbols are codes 32-71, the check
// characters (the first 37 of them) codes 1-37. I and O are left out.
constexpr std::string_view SYMBOLS = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789%*+-$:";
// For example, 'A' is 32 and ':' is 71. As check characters, 'A' is 1 and '+' is 37, while '-',
// '$' and ':' have no check code.
constexpr int FIRST_SYMBOL_CODE = 32;
constexpr int LAST_SYMBOL_CODE = 71;
constexpr std::size_t CHECK_CHARACTERS = 37;
constexpr int CHECK_BASE = 94;

using Record = std::array<std::uint8_t, TPHeadID::RECORD_SIZE>;

// Where each part of the ID stands in the record (offsets from 0x82).
constexpr std::size_t PAIRS = 0; // positions 2-9, four bytes
// The record layout is pairs at 0-3, a check byte at 4, positions 10-15 at 5-10, a check byte at
// 11, positions 17-22 at 12-17, and positions 16, 23 and 1 at 18-20.
constexpr std::size_t CHECK_A = 4; // check byte of positions 10-15
constexpr std::size_t SYMBOLS_A = 5; // positions 10-15
constexpr std::size_t CHECK_B = 11; // check byte of positions 17-22
constexpr std::size_t SYMBOLS_B = 12; // positions 17-22
constexpr std::size_t POSITION16 = 18; // stored after the others
constexpr std::size_t POSITION23 = 19;
constexpr std::size_t POSITION1 = 20;
constexpr std::uint8_t MAX_PAIR = 0xBF;
constexpr std::uint8_t MAX_FIRST_DIGIT = 3;
constexpr std::uint8_t MAX_DIGIT23 = 2;

bool IsSymbolCode(int code)
{
    return code >= FIRST_SYMBOL_CODE && code <= LAST_SYMBOL_CODE;
}

// The record offset of the symbol of position 10-22.
std::size_t SymbolOffset(int position)
{
    // Positions 10-15 map to offsets 5-10, position 16 to 18, and positions 17-22 to 12-17, so
    // position 16 is outside both check-byte groups.
    if (position <= 15)
        return SYMBOLS_A + static_cast<std::size_t>(position - 10);
    if (position == 16)
        return POSITION16;
    return SYMBOLS_B + static_cast<std::size_t>(position - 17);
}

std::uint8_t CheckByte(const Record& record, std::size_t first)
{
    int sum = 0;
    for (std::size_t i = 0; i < 6; ++i)
        sum += record[first + i];
    // For six symbols of 'A' (32 each), the sum is 192, and (94-192) & 0xFF = 0x9E.
    return static_cast<std::uint8_t>((CHECK_BASE - sum) & 0xFF);
}

// Check value 1-37 of a record's contents.
int CheckValue(const Record& record)
{
    // The weights are 1 for position 1, 2-5 for the four pair bytes, 6-18 for positions 10-22, 19
    // for position 23, and 20 for the fixed 1 at position 24. They apply to the stored codes, not
    // to the characters.
    int sum = record[POSITION1] * 1;
    for (std::size_t i = 0; i < 4; ++i)
        sum += record[PAIRS + i] * static_cast<int>(2 + i);
    for (int position = 10; position <= 22; ++position)
        sum += record[SymbolOffset(position)] * (position - 4);
    sum += record[POSITION23] * 19 + 1 * 20;
    // The result lies in 1-37. A sum that is a multiple of 37 gives 37, which is '+'.
    return 37 - sum % 37;
}

// A check byte as the program writes it, or one inside the symbol range,
// which older records rely on.
bool CheckByteValid(const Record& record, std::size_t check, std::size_t symbols)
{
    // A check byte inside 32-71 passes whatever its group holds.
    return IsSymbolCode(record[check]) || record[check] == CheckByte(record, symbols);
}

bool RecordValid(const Record& record)
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (record[PAIRS + i] > MAX_PAIR)
            return false;
    }
    if (!CheckByteValid(record, CHECK_A, SYMBOLS_A) || !CheckByteValid(record, CHECK_B, SYMBOLS_B))
        return false;
    // Position 16 too: a byte that is no symbol cannot be shown as one.
    for (int position = 10; position <= 22; ++position) {
        if (!IsSymbolCode(record[SymbolOffset(position)]))
            return false;
    }
    // The check character is not checked here, because the record holds none.
    return record[POSITION23] <= MAX_DIGIT23 && record[POSITION1] <= MAX_FIRST_DIGIT;
}

} // namespace

TPHeadID::TPHeadID(EepromAccess& eeprom)
    : eeprom_(eeprom)
{
}

int TPHeadID::HeadIdSymbolCode(char c)
{
    // Any character outside the alphabet, '\0' included, gives 0, which is no symbol code.
    const std::size_t at = c == '\0' ? std::string_view::npos : SYMBOLS.find(c);
    return at == std::string_view::npos ? 0 : FIRST_SYMBOL_CODE + static_cast<int>(at);
}

int TPHeadID::HeadIdCheckCode(char c)
{
    const std::size_t at = c == '\0' ? std::string_view::npos : SYMBOLS.find(c);
    return at == std::string_view::npos || at >= CHECK_CHARACTERS ? 0 : 1 + static_cast<int>(at);
}

char TPHeadID::HeadIdSymbol(int code)
{
    return IsSymbolCode(code) ? SYMBOLS[static_cast<std::size_t>(code - FIRST_SYMBOL_CODE)] : '\0';
}

char TPHeadID::HeadIdCheckCharacter(int code)
{
    return code >= 1 && code <= static_cast<int>(CHECK_CHARACTERS) ? SYMBOLS[static_cast<std::size_t>(code - 1)] : '\0';
}

ResultCode TPHeadID::Reject(std::int16_t detail)
{
    HeadIdDetail = detail;
    return RC_HEAD_ID_ERROR;
}

ResultCode TPHeadID::WriteHeadId(std::string_view text)
{
    if (text.size() != ID_LENGTH)
        return Reject(DETAIL_LENGTH);
    Record record{};
    // A character below "0" wraps to a large value and fails.
    record[POSITION1] = static_cast<std::uint8_t>(text[0] - '0');
    if (record[POSITION1] > MAX_FIRST_DIGIT)
        return Reject(DETAIL_FIRST_DIGIT);
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint8_t byte = 0;
        // The pair is parsed from text[1+2i] and text[2+2i]. The call's result is not looked at,
        // and the byte starts at 0.
        eeprom_.Link().HexAsciiToBinary(text.data() + 1 + 2 * i, &byte);
        if (byte > MAX_PAIR)
            return Reject(static_cast<std::int16_t>(DETAIL_FIRST_PAIR + 2 * i));
        record[PAIRS + i] = byte;
    }
    for (int position = 10; position <= 22; ++position) {
        // Position p is text[p-1]. The rejection detail is p plus the offset, as with positions 23
        // to 25.
        const int code = HeadIdSymbolCode(text[static_cast<std::size_t>(position - 1)]);
        if (!IsSymbolCode(code))
            return Reject(static_cast<std::int16_t>(position + DETAIL_POSITION_OFFSET));
        record[SymbolOffset(position)] = static_cast<std::uint8_t>(code);
    }
    record[POSITION23] = static_cast<std::uint8_t>(text[22] - '0');
    if (record[POSITION23] > MAX_DIGIT23)
        return Reject(23 + DETAIL_POSITION_OFFSET);
    if (text[23] != '1')
        return Reject(24 + DETAIL_POSITION_OFFSET);
    // CheckValue runs before the check bytes are set, and it does not read them.
    if (HeadIdCheckCode(text[24]) != CheckValue(record))
        return Reject(25 + DETAIL_POSITION_OFFSET);
    // The check bytes come last because they sum symbol slots that the loop above fills.
    record[CHECK_A] = CheckByte(record, SYMBOLS_A);
    record[CHECK_B] = CheckByte(record, SYMBOLS_B);
    // The record is written in ascending order. A failure part-way leaves the earlier bytes
    // written.
    return eeprom_.WriteBytes(RECORD_ADDRESS, record);
}

bool TPHeadID::RecordText(std::span<const std::uint8_t, RECORD_SIZE> bytes, std::string& text)
{
    Record record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    if (!RecordValid(record)) {
        text = NO_ID;
        // Any failing rule gives the same NO_ID text.
        return false;
    }
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string id;
    id += static_cast<char>('0' + record[POSITION1]);
    for (std::size_t i = 0; i < 4; ++i) {
        id += HEX[record[PAIRS + i] >> 4];
        id += HEX[record[PAIRS + i] & 0x0F];
    }
    for (int position = 10; position <= 22; ++position)
        id += HeadIdSymbol(record[SymbolOffset(position)]);
    id += static_cast<char>('0' + record[POSITION23]);
    id += '1';
    // The valid rules guarantee every byte is in range here, so no character comes out as '\0'.
    id += HeadIdCheckCharacter(CheckValue(record));
    text = id;
    return true;
}

ResultCode TPHeadID::ReadHeadId(std::string& text, bool& valid)
{
    Record record{};
    // If the read fails, `text` and `valid` are left as they were.
    if (const ResultCode rc = eeprom_.ReadBytes(RECORD_ADDRESS, record); rc != RC_OK)
        return rc;
    valid = RecordText(record, text);
    return RC_OK;
}
