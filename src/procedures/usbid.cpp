/*
 * Builds, writes and reads the 18-character USB ID. WriteUsbId checks the serial and takes the
 * clock stamp before any EEPROM write. The ID is then written byte by byte from ADDRESS, and a
 * link failure leaves the earlier bytes written. Every rejection goes through Reject, which sets
 * UsbIdDetail first.
 */
#include "usbid.h"

#include "platform/clock.h"
#include "records/eepromaccess.h"

namespace {

bool IsCapitalOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// 0-9 as digits, 10 on as capitals: month, day, hour, minute and second.
char StampDigit(int value)
{
    // The month, day and hour never exceed 31, so the highest character is 'V'.
    return static_cast<char>(value < 10 ? '0' + value : 'A' + (value - 10));
}

} // namespace

TPUsbId::TPUsbId(EepromAccess& eeprom, Clock& clock)
    : eeprom_(eeprom)
    , clock_(clock)
{
}

std::optional<std::string> TPUsbId::UsbIdDateStamp(const LocalDateTime& now)
{
    if (now.year < FIRST_YEAR || now.year > LAST_YEAR)
        return std::nullopt;
    std::string stamp;
    // 1999 "9", 2000-2008 "0"-"8", then 2009 "A" on.
    if (now.year == FIRST_YEAR)
        stamp += '9';
    else if (now.year <= 2008)
        stamp += static_cast<char>('0' + (now.year - 2000));
    else
        stamp += static_cast<char>('A' + (now.year - 2009));
    stamp += StampDigit(now.month);
    stamp += StampDigit(now.day);
    stamp += StampDigit(now.hour);
    // Minute and second are stored mod 30, and their halves go into the seventh character. For
    // 2024-03-15 14:45:50 this gives 'P', '3', 'F', 'E', then 'F' (15), 'K' (20), and '0'+2+1 =
    // '3', so the stamp is P3FEFK30.
    stamp += StampDigit(now.minute % 30);
    stamp += StampDigit(now.second % 30);
    stamp += static_cast<char>('0' + (now.minute >= 30 ? 2 : 0) + (now.second >= 30 ? 1 : 0));
    stamp += '0';
    return stamp;
}

ResultCode TPUsbId::Reject(std::int16_t detail)
{
    UsbIdDetail = detail;
    return RC_USB_ID_ERROR;
}

ResultCode TPUsbId::WriteUsbId(std::string_view serial, std::string& stamp)
{
    if (serial.size() != SERIAL_LENGTH)
        return Reject(DETAIL_LENGTH);
    for (const char c : serial) {
        if (!IsCapitalOrDigit(c))
            return Reject(DETAIL_CHARACTER);
    }
    // Taken before the first write, so a clock without a year character
    // leaves the stored ID whole.
    const std::optional<std::string> now = UsbIdDateStamp(clock_.LocalNow());
    if (!now)
        return Reject(DETAIL_CLOCK);
    const std::string id = std::string(serial) + *now;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const auto address = static_cast<std::uint8_t>(ADDRESS + i);
        // Serial first, then stamp, at 0xC2 upwards. `stamp` is set only after all 18 bytes are
        // written.
        if (const ResultCode rc = eeprom_.EepromByteWrite(address, static_cast<std::uint8_t>(id[i])); rc != RC_OK)
            return rc;
    }
    stamp = *now;
    return RC_OK;
}

ResultCode TPUsbId::ReadUsbId(std::string& id)
{
    std::string read;
    for (std::size_t i = 0; i < ID_LENGTH; ++i) {
        std::uint8_t byte = 0;
        if (const ResultCode rc = eeprom_.EepromByteRead(static_cast<std::uint8_t>(ADDRESS + i), byte); rc != RC_OK)
            return rc;
        read += static_cast<char>(byte);
        // The bytes already read are dropped, and `id` keeps its old value.
        if (!IsCapitalOrDigit(read.back()))
            return Reject(DETAIL_STORED_ID);
    }
    id = read;
    return RC_OK;
}
