#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/resultcode.h"

class EepromAccess;

// The print head's 25-character ID record: validated character by
// character, packed into the 21 bytes 0x82-0x96, and rebuilt from them.
class TPHeadID {
public:
    static constexpr std::size_t ID_LENGTH = 25;
    static constexpr std::uint8_t RECORD_ADDRESS = 0x82;
    static constexpr std::size_t RECORD_SIZE = 21;
    // What stands for an ID that could not be read from a valid record.
    static constexpr std::string_view NO_ID = "0000000000000000000000000";

    // The detail values of RC_HEAD_ID_ERROR.
    static constexpr std::int16_t DETAIL_LENGTH = 16;
    static constexpr std::int16_t DETAIL_FIRST_DIGIT = 17;
    // The first of the hex pairs (positions 2-3); the others follow in steps of 2.
    static constexpr std::int16_t DETAIL_FIRST_PAIR = 18;
    // Positions 10 to 25 give 26 to 41: position + 16.
    static constexpr std::int16_t DETAIL_POSITION_OFFSET = 16;

    explicit TPHeadID(EepromAccess& eeprom);

    // Code 32-71 of a symbol of positions 10-22, 0 for any other character.
    static int HeadIdSymbolCode(char c);
    // Code 1-37 of a check character (position 25), 0 for any other character.
    static int HeadIdCheckCode(char c);
    // The symbol of a code 32-71, the check character of a code 1-37.
    static char HeadIdSymbol(int code);
    static char HeadIdCheckCharacter(int code);

    // Validates the text (setting HeadIdDetail on a rejection, before any
    // write) and writes the record in ascending address order.
    ResultCode WriteHeadId(std::string_view text);
    // Reads the record. valid tells whether it holds an ID; text is the ID,
    // or NO_ID for a record that fails validation, so nobody shows an ID
    // read earlier as if it were stored now. A failed read leaves both.
    ResultCode ReadHeadId(std::string& text, bool& valid);
    // The ID a record holds; false (and the all-zero ID) for a record that
    // holds none.
    static bool RecordText(std::span<const std::uint8_t, RECORD_SIZE> record, std::string& text);

    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t HeadIdDetail = 0;

private:
    ResultCode Reject(std::int16_t detail);

    EepromAccess& eeprom_;
};
