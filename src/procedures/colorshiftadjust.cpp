#include "colorshiftadjust.h"

#include "printing/printfilebuilder.h"
#include "printing/raster.h"
#include "procedures/decimaltext.h"
#include "records/eepromaccess.h"

TPColorShiftAdjust::TPColorShiftAdjust(EepromAccess& eeprom, TPCheckPattern& checkPattern, TPRaster& raster)
    : eeprom_(eeprom)
    , checkPattern_(checkPattern)
    , raster_(raster)
{
}

ResultCode TPColorShiftAdjust::WritePixelShiftValue(int item, std::string_view text)
{
    const auto byte = static_cast<std::uint8_t>(DecimalOr(text, NOT_A_NUMBER) & 0xFF);
    if (byte > LIMIT && byte < 256 - LIMIT) {
        PixelShiftDetail = static_cast<std::int16_t>(item + 1);
        return RC_PIXEL_SHIFT_RANGE_ERROR;
    }
    return eeprom_.EepromByteWrite(static_cast<std::uint8_t>(FIRST_ADDRESS + item), byte);
}

ResultCode TPColorShiftAdjust::ReadPixelShiftValue(int item, std::string& text)
{
    std::uint8_t byte = 0;
    if (const ResultCode rc = eeprom_.EepromByteRead(static_cast<std::uint8_t>(FIRST_ADDRESS + item), byte);
        rc != RC_OK)
        return rc;
    text = std::to_string(static_cast<std::int8_t>(byte));
    return RC_OK;
}

ResultCode TPColorShiftAdjust::WritePixelShiftValues(std::span<const CheckedValue, ITEMS> values)
{
    for (int item = 0; item < ITEMS; ++item) {
        const CheckedValue& value = values[static_cast<std::size_t>(item)];
        if (!value.checked)
            continue;
        if (const ResultCode rc = WritePixelShiftValue(item, value.text); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TPColorShiftAdjust::ReadPixelShiftValues(std::array<std::string, ITEMS>& texts)
{
    for (int item = 0; item < ITEMS; ++item) {
        if (const ResultCode rc = ReadPixelShiftValue(item, texts[static_cast<std::size_t>(item)]); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TPColorShiftAdjust::PrintPixelShiftPattern(const TPCheckPattern::Repaint& repaint)
{
    if (const ResultCode rc = checkPattern_.PrintFile(PrintFileBuilder::PIXEL_SHIFT_FILE, repaint); rc != RC_OK)
        return rc;
    return raster_.FormFeed();
}
