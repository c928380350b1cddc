/*
 * Turns a ResultCode into its own identifier as text. The switch has one case per named
 * enumerator. Any value outside the named set, such as one a link sends back, falls through to the
 * empty view.
 */
#include "resultcode.h"

std::string_view ResultCodeName(ResultCode code)
{
    switch (code) {
    case RC_OK:
        return "RC_OK";
    case RC_PORT_IO_ERROR:
        return "RC_PORT_IO_ERROR";
    case RC_LINK_ERROR:
        return "RC_LINK_ERROR";
    case RC_NO_RESPONSE:
        return "RC_NO_RESPONSE";
    case RC_D4_ERROR:
        return "RC_D4_ERROR";
    case RC_FILE_OPEN_ERROR:
        return "RC_FILE_OPEN_ERROR";
    case RC_COMM_TIMEOUT:
        return "RC_COMM_TIMEOUT";
    case RC_PRINTER_ERROR:
        return "RC_PRINTER_ERROR";
    case RC_HEAD_ID_ERROR:
        return "RC_HEAD_ID_ERROR";
    case RC_BID_VALUE_ERROR:
        return "RC_BID_VALUE_ERROR";
    case RC_USB_ID_ERROR:
        return "RC_USB_ID_ERROR";
    case RC_DLL_MISSING:
        return "RC_DLL_MISSING";
    case RC_OUT_OF_MEMORY:
        return "RC_OUT_OF_MEMORY";
    case RC_PW_RANGE_ERROR:
        return "RC_PW_RANGE_ERROR";
    case RC_PIXEL_SHIFT_RANGE_ERROR:
        return "RC_PIXEL_SHIFT_RANGE_ERROR";
    case RC_IEEE1394_ID_ERROR:
        return "RC_IEEE1394_ID_ERROR";
    case RC_EEPROM_COPY_ERROR:
        return "RC_EEPROM_COPY_ERROR";
    }
    // An unnamed value, for example 0x1234, ends here and gets an empty view, as the header
    // promises, not a placeholder name.
    return {};
}
