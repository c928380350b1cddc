#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/resultcode.h"
#include "printing/checkpattern.h"
#include "procedures/checkedvalue.h"

class EepromAccess;
class TPRaster;

// The pixel shift adjustment: six corrections, lines A to F of the pixel
// shift pattern, one signed EEPROM byte each from 0x97 on.
class TPColorShiftAdjust {
public:
    static constexpr int ITEMS = 6;
    static constexpr std::uint8_t FIRST_ADDRESS = 0x97;
    static constexpr int LIMIT = 5;
    // What a text that is no integer counts as: out of range.
    static constexpr int NOT_A_NUMBER = 10;

    TPColorShiftAdjust(EepromAccess& eeprom, TPCheckPattern& checkPattern, TPRaster& raster);

    // The text's value from -5 to 5 is written as its byte,
    // anything else sets PixelShiftDetail to item + 1 and writes nothing.
    ResultCode WritePixelShiftValue(int item, std::string_view text);
    // The stored byte as signed decimal text; the text is left as it was on a failure.
    ResultCode ReadPixelShiftValue(int item, std::string& text);
    // The ticked lines, A to F, written in that order; the first failure
    // ends the writes. Progress, when given, tells which lines were stored
    // and which one failed.
    ResultCode WritePixelShiftValues(std::span<const CheckedValue, ITEMS> values, RowWriteProgress* progress = nullptr);
    // All six, A to F, stopping at the first failure.
    ResultCode ReadPixelShiftValues(std::array<std::string, ITEMS>& texts);
    // The print file "gzksen2.tmp", then a form feed.
    ResultCode PrintPixelShiftPattern(const TPCheckPattern::Repaint& repaint);

    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t PixelShiftDetail = 0;

private:
    EepromAccess& eeprom_;
    TPCheckPattern& checkPattern_;
    TPRaster& raster_;
};
