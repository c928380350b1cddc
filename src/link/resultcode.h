#pragma once

#include <cstdint>
#include <string_view>

// Result of every printer operation and of every device-link call.
// RC_OK is the only success. Values outside the named set may arrive from a
// link; they stay representable because the enum's underlying type is fixed.
enum ResultCode : std::uint16_t {
    RC_OK = 0x0001,
    RC_PORT_IO_ERROR = 0x1000,
    RC_LINK_ERROR = 0x1001,
    RC_NO_RESPONSE = 0x1100,
    RC_D4_ERROR = 0x2000,
    RC_FILE_OPEN_ERROR = 0x2001,
    RC_COMM_TIMEOUT = 0x3000,
    RC_PRINTER_ERROR = 0x4000,
    RC_HEAD_ID_ERROR = 0x5000,
    RC_BID_VALUE_ERROR = 0x7000,
    RC_USB_ID_ERROR = 0x8000,
    RC_DLL_MISSING = 0xB000,
    RC_OUT_OF_MEMORY = 0xC000,
    RC_PW_RANGE_ERROR = 0xF010,
    RC_PIXEL_SHIFT_RANGE_ERROR = 0xF020,
    RC_IEEE1394_ID_ERROR = 0xF030,
    RC_EEPROM_COPY_ERROR = 0xF040,
};

// The code's name ("RC_D4_ERROR"), or an empty view for a value without one.
std::string_view ResultCodeName(ResultCode code);

// The words shown when the link to the printer has failed.
inline constexpr char COMMUNICATION_ERROR_TEXT[] = "Communication error occurred.";
