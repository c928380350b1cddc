#pragma once

#include <cstdint>
#include <string>

#include "link/linktypes.h"
#include "link/resultcode.h"

class EepromAccess;
class MarketSetting;

// The service counters the printer keeps in its EEPROM: the waste ink pad
// counter (read and reset), the life counters of the printer information,
// and the reset of the EEPROM to its delivery setting.
class TPMaintenance {
public:
    static constexpr std::uint8_t WASTE_INK_COUNTER = 0x20;

    // The printer information, as stored (all little-endian, unsigned).
    struct PrinterInformation {
        std::uint32_t totalPrintPage = 0; // 0x78-0x7B
        std::uint32_t totalPrintPass = 0; // 0x7C-0x7F
        std::uint16_t cl1 = 0; // 0x2E
        std::uint16_t cl2 = 0; // 0x30
        std::uint16_t cl3cl4 = 0; // 0x32
        std::uint16_t timerCl = 0; // 0x34
        std::uint16_t exchangeCl = 0; // 0x36
        std::uint16_t replaceCl = 0; // 0x38
        std::uint8_t initialInkCharge = 0; // 0x3A
        std::uint16_t cutCount = 0; // 0x6E-0x6F
    };

    TPMaintenance(EepromAccess& eeprom, MarketSetting& marketSetting);

    // 0x20 then 0x21, as decimal digits.
    ResultCode ReadWasteInkCounter(std::string& text);
    // 0 to 0x20, then to 0x21.
    ResultCode ResetWasteInkCounter();
    // The 23 reads of the read-out: 0x78-0x7F, 0x2E-0x3A, 0x6E, 0x6F.
    ResultCode ReadPrinterInformation(PrinterInformation& info);
    // The delivery values in their fixed order, one write per byte, ending
    // with the market setting of the model. The cut count, the adjustment
    // values and the IDs stay.
    ResultCode ResetToDeliverySetting(ModelCode model);

private:
    EepromAccess& eeprom_;
    MarketSetting& marketSetting_;
};
