/*
 * Reads and writes the six pixel shift corrections as signed EEPROM bytes at FIRST_ADDRESS plus
 * the item index, and prints the pixel shift pattern file. Text is parsed with DecimalOr and
 * checked against plus or minus LIMIT before anything is written. A read turns the byte back into
 * signed text. The batch writer takes the ticked items in order and records which were stored,
 * which failed and which were skipped.
 */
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
    const int value = DecimalOr(text, NOT_A_NUMBER);
    // The byte is the two's complement low byte: -3 becomes 0xFD and 3 stays 0x03.
    const auto byte = static_cast<std::uint8_t>(value & 0xFF);
    // Judged as a number, not by its low eight bits: "261" is no 5.
    if (value < -LIMIT || value > LIMIT) {
        // The detail counts items from 1: item 0, line A, gives 1.
        PixelShiftDetail = static_cast<std::int16_t>(item + 1);
        return RC_PIXEL_SHIFT_RANGE_ERROR;
    }
    // The item is not checked here: 0 to 5 cover addresses 0x97 to 0x9C.
    return eeprom_.EepromByteWrite(static_cast<std::uint8_t>(FIRST_ADDRESS + item), byte);
}

ResultCode TPColorShiftAdjust::ReadPixelShiftValue(int item, std::string& text)
{
    std::uint8_t byte = 0;
    if (const ResultCode rc = eeprom_.EepromByteRead(static_cast<std::uint8_t>(FIRST_ADDRESS + item), byte);
        rc != RC_OK)
        return rc;
    // The signed cast turns 0xFD back into "-3".
    text = std::to_string(static_cast<std::int8_t>(byte));
    return RC_OK;
}

ResultCode TPColorShiftAdjust::WritePixelShiftValues(std::span<const CheckedValue, ITEMS> values,
                                                     RowWriteProgress* progress)
{
    RowWriteProgress unused;
    RowWriteProgress& done = progress != nullptr ? *progress : unused;
    // Cleared on every call, so indices from an earlier write never carry over.
    done = {};
    ResultCode rc = RC_OK;
    for (int item = 0; item < ITEMS; ++item) {
        const auto index = static_cast<std::size_t>(item);
        const CheckedValue& value = values[index];
        if (!value.checked)
            continue;
        // Once a write has failed, the remaining ticked items are only listed as skipped.
        if (rc != RC_OK) {
            done.skipped.push_back(index);
            continue;
        }
        rc = WritePixelShiftValue(item, value.text);
        if (rc == RC_OK)
            done.stored.push_back(index);
        else
            done.failed = index;
    }
    return rc;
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
