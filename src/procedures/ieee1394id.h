#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/resultcode.h"

class EepromAccess;

// The IEEE1394 ID: 5 bytes at 0xD4-0xD8, entered and shown as 10 hex
// digits. A valid ID starts 00 00 and a third byte from 07 to 0D.
class TPIEEE1394 {
public:
    static constexpr std::uint8_t ADDRESS = 0xD4;
    static constexpr std::size_t ID_BYTES = 5;
    static constexpr std::size_t TEXT_LENGTH = 2 * ID_BYTES;

    // The detail values of RC_IEEE1394_ID_ERROR.
    static constexpr std::int16_t DETAIL_LENGTH = 1;
    static constexpr std::int16_t DETAIL_WRONG_ID = 2;
    static constexpr std::int16_t DETAIL_STORED_ID = 3;

    explicit TPIEEE1394(EepromAccess& eeprom);

    // Checks the text (length, hex form, then the value rule; setting
    // Ieee1394IdDetail on a rejection, before any write) and writes the bytes.
    ResultCode WriteIeee1394Id(std::string_view text);
    // The stored ID as hex digits, as the hex text library gives them; a
    // stored ID that breaks the value rule gives DETAIL_STORED_ID.
    ResultCode ReadIeee1394Id(std::string& text);

    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t Ieee1394IdDetail = 0;

private:
    ResultCode Reject(std::int16_t detail);

    EepromAccess& eeprom_;
};
