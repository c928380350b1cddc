/*
 * Gives byte-wise EEPROM access over the device link, one D4 call per byte. The flag byte is a
 * fresh zeroed local in each call, and its result is not looked at. The multi-byte forms loop over
 * the single-byte calls and stop at the first failure.
 */
#include "eepromaccess.h"

EepromAccess::EepromAccess(DeviceLink& link)
    : link_(link)
{
}

ResultCode EepromAccess::EepromByteRead(std::uint8_t address, std::uint8_t& value)
{
    std::uint8_t flag = 0;
    return link_.D4ReadEeprom(address, &value, &flag);
}

ResultCode EepromAccess::EepromByteWrite(std::uint8_t address, std::uint8_t value)
{
    std::uint8_t flag = 0;
    return link_.D4WriteEeprom(address, value, &flag);
}

ResultCode EepromAccess::ReadBytes(std::uint8_t address, std::span<std::uint8_t> values)
{
    // The address wraps past 0xFF to 0x00.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const ResultCode rc = EepromByteRead(static_cast<std::uint8_t>(address + i), values[i]); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode EepromAccess::WriteBytes(std::uint8_t address, std::span<const std::uint8_t> values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const ResultCode rc = EepromByteWrite(static_cast<std::uint8_t>(address + i), values[i]); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode EepromAccess::ReadRange(std::uint8_t first, std::uint8_t last, const ByteRead& each)
{
    // An int counter lets `last` be 0xFF without looping forever. If `first` is greater than
    // `last`, nothing is read.
    for (int address = first; address <= last; ++address) {
        std::uint8_t value = 0;
        if (const ResultCode rc = EepromByteRead(static_cast<std::uint8_t>(address), value); rc != RC_OK)
            return rc;
        each(static_cast<std::uint8_t>(address), value);
    }
    return RC_OK;
}
