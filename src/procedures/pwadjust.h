#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "link/resultcode.h"
#include "procedures/checkedvalue.h"

class EepromAccess;
class TPFactory;
class TPRaster;
class TPRemoteComm;

// The PW sensor adjustment: four corrections, one signed EEPROM byte for
// each side of the sheet, and the pattern they are judged from.
class TPPWAdjust {
public:
    // The value index the operations take.
    enum PwItem : int {
        HMXU = 0,
        HMXD = 1,
        HMYU = 2,
        HMYD = 3
    };
    static constexpr int ITEMS = 4;
    // What a text that is no integer counts as: outside both ranges.
    static constexpr int NOT_A_NUMBER = 50;

    struct Item {
        std::uint8_t address; // not in item order: HMXU 0x5C, HMYU 0x5D, HMXD 0x5E, HMYD 0x5F
        int minimum;
        int maximum;
    };
    static const std::array<Item, ITEMS>& Items();

    TPPWAdjust(EepromAccess& eeprom, TPFactory& factory, TPRaster& raster, TPRemoteComm& remote);

    // Outside the item's range sets PwSensorDetail to item + 1 and writes nothing.
    ResultCode WritePwValue(int item, int value);
    // The stored byte as signed decimal text; the text is left as it was on a failure.
    ResultCode ReadPwValue(int item, std::string& text);
    // The page's "Input": the ticked values (indexed by item) in the order
    // HMXU, HMXD, HMYD, HMYU, then command 0x50 so that the printer takes
    // them up; the first failure ends it. Progress, when given, tells which
    // items were stored and which one failed (none when command 0x50 did).
    ResultCode WritePwValues(std::span<const CheckedValue, ITEMS> values, RowWriteProgress* progress = nullptr);
    // The page's "Read": all four in item order, stopping at the first failure.
    ResultCode ReadPwValues(std::array<std::string, ITEMS>& texts);
    // The staircase band, 17 lines of marks at both sides of the sheet with
    // their scales and labels, and the band again, then a form feed.
    ResultCode PrintPwPattern();

    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t PwSensorDetail = 0;

private:
    EepromAccess& eeprom_;
    TPFactory& factory_;
    TPRaster& raster_;
    TPRemoteComm& remote_;
};
