/*
 * Validates and stores the five-byte IEEE1394 ID and reads it back as hex text. Writing checks the
 * length, converts each digit pair through the device link and applies the value rule before
 * anything is written at ADDRESS. Reading applies the same rule to the stored bytes. Every
 * rejection records its detail through Reject and then returns the shared failure code.
 */
#include "ieee1394id.h"

#include <array>

#include "records/eepromaccess.h"

namespace {

// 00 00 and a third byte from 07 to 0D; the last two bytes are free.
bool ValueRuleHolds(const std::array<std::uint8_t, TPIEEE1394::ID_BYTES>& id)
{
    // For example, 0000071234 passes as 00 00 07 12 34, while 0000061234 fails on its third byte.
    return id[0] == 0x00 && id[1] == 0x00 && id[2] >= 0x07 && id[2] <= 0x0D;
}

} // namespace

TPIEEE1394::TPIEEE1394(EepromAccess& eeprom)
    : eeprom_(eeprom)
{
}

ResultCode TPIEEE1394::Reject(std::int16_t detail)
{
    Ieee1394IdDetail = detail;
    return RC_IEEE1394_ID_ERROR;
}

ResultCode TPIEEE1394::WriteIeee1394Id(std::string_view text)
{
    if (text.size() != TEXT_LENGTH)
        return Reject(DETAIL_LENGTH);
    std::array<std::uint8_t, ID_BYTES> id{};
    for (std::size_t i = 0; i < ID_BYTES; ++i) {
        if (eeprom_.Link().HexAsciiToBinary(text.data() + 2 * i, &id[i]) == 0)
            return Reject(DETAIL_WRONG_ID);
    }
    if (!ValueRuleHolds(id))
        return Reject(DETAIL_WRONG_ID);
    return eeprom_.WriteBytes(ADDRESS, id);
}

ResultCode TPIEEE1394::ReadIeee1394Id(std::string& text)
{
    std::array<std::uint8_t, ID_BYTES> id{};
    if (const ResultCode rc = eeprom_.ReadBytes(ADDRESS, id); rc != RC_OK)
        return rc;
    if (!ValueRuleHolds(id))
        return Reject(DETAIL_STORED_ID);
    std::string hex(TEXT_LENGTH, '\0');
    for (std::size_t i = 0; i < ID_BYTES; ++i)
        eeprom_.Link().BinaryToHexAscii(id[i], hex.data() + 2 * i);
    // The caller's text is replaced only here, so on any failure it keeps what it held.
    text = hex;
    return RC_OK;
}
