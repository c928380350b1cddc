#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/resultcode.h"

class Clock;
class EepromAccess;
struct LocalDateTime;

// The USB ID: the printer's 10-character serial number followed by an
// 8-character stamp of the PC's local date and time when it was written,
// 18 characters at 0xC2-0xD3.
class TPUsbId {
public:
    static constexpr std::uint8_t ADDRESS = 0xC2;
    static constexpr std::size_t SERIAL_LENGTH = 10;
    static constexpr std::size_t STAMP_LENGTH = 8;
    static constexpr std::size_t ID_LENGTH = SERIAL_LENGTH + STAMP_LENGTH;
    // The years a stamp can name.
    static constexpr int FIRST_YEAR = 1999;
    static constexpr int LAST_YEAR = 2034;

    // The detail values of RC_USB_ID_ERROR.
    static constexpr std::int16_t DETAIL_LENGTH = 1;
    static constexpr std::int16_t DETAIL_CHARACTER = 2;
    // The PC clock stands outside FIRST_YEAR..LAST_YEAR: no stamp exists.
    static constexpr std::int16_t DETAIL_CLOCK = 3;
    static constexpr std::int16_t DETAIL_STORED_ID = 16;

    TPUsbId(EepromAccess& eeprom, Clock& clock);

    // The stamp of a moment, or nothing for a year without a character.
    static std::optional<std::string> UsbIdDateStamp(const LocalDateTime& now);

    // Checks the serial and the PC clock (setting UsbIdDetail on a
    // rejection, before any write), then writes the serial and the stamp of
    // now. stamp receives the 8 stamp characters.
    ResultCode WriteUsbId(std::string_view serial, std::string& stamp);
    // The 18 stored characters; the first one that is no capital or digit
    // ends the read with DETAIL_STORED_ID.
    ResultCode ReadUsbId(std::string& id);

    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t UsbIdDetail = 0;

private:
    ResultCode Reject(std::int16_t detail);

    EepromAccess& eeprom_;
    Clock& clock_;
};
