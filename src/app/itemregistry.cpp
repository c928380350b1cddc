/*
 * Holds the single table of items. Each row gives the item's list group and row, caption, panel
 * object name, title, whether it works during a printer error, and the factory for its panel.
 * ItemRows filters one group and orders it by row. This lets the table order differ from the order
 * shown in the lists, as the adjustment rows do.
 */
#include "itemregistry.h"

#include <algorithm>

#include "app/panels/a3pcheckprintpanel.h"
#include "app/panels/a4checkprintpanel.h"
#include "app/panels/bidinputpanel.h"
#include "app/panels/bidprintpanel.h"
#include "app/panels/cleaningpanels.h"
#include "app/panels/colorshiftadjustpanel.h"
#include "app/panels/crheatprotectoffsetpanel.h"
#include "app/panels/cutposadjustpanel.h"
#include "app/panels/defaultsetpanel.h"
#include "app/panels/eepromdatacopypanel.h"
#include "app/panels/eepromgridpanel.h"
#include "app/panels/exchangepanels.h"
#include "app/panels/headangadjustpanel.h"
#include "app/panels/headcheckprintpanel.h"
#include "app/panels/headidinputpanel.h"
#include "app/panels/ieee1394idpanel.h"
#include "app/panels/landmarginadjustpanel.h"
#include "app/panels/nozzlecheckprintpanel.h"
#include "app/panels/pfadjustpanel.h"
#include "app/panels/pgadjustpanel.h"
#include "app/panels/printerinfopanels.h"
#include "app/panels/procounterpanel.h"
#include "app/panels/pwsensoradjustpanel.h"
#include "app/panels/usbidpanel.h"

namespace {

// One-letter aliases keep each table row short; Inner marks a second-stage panel that appears in
// no list.
constexpr ItemGroup A = ItemGroup::Adjustment;
constexpr ItemGroup M = ItemGroup::Maintenance;
constexpr ItemGroup C = ItemGroup::CheckPattern;
constexpr ItemGroup X = ItemGroup::Appendix;
constexpr ItemGroup Inner = ItemGroup::None;
// Named flags make the sixth field of each row read as intent rather than a bare true or false.
constexpr bool OnError = true;
constexpr bool NotOnError = false;

} // namespace

// Returns a reference to a function-local static, initialised once on the first call, so every
// pointer handed out into it stays valid for the program's lifetime. usableOnPrinterError is set
// on five rows: market setting, Waste Ink Pad counter, EEPROM data copy, EEPROM data and printer
// information. Only the EEPROM data row sets wideMessageArea; every other row keeps the false
// default.
const std::vector<TItemEntry>& ItemRegistry()
{
    // Table order matters by itself: TItemPanels creates its slots and hides panels in this order.
    // The lists, by contrast, follow the sorted row numbers. Adjustment rows appear here as 0, 1,
    // 2, 3, 4, 7, 8, 5, 6, 9, 11, 10, 12, so PF adjustment is listed fifth-from-zero although it
    // follows pixel shift here. Inner rows have row -1 and an empty caption.
    static const std::vector<TItemEntry> entries = {
        {A, 0, "Market setting", "DefaultSetPnl", "Market destination setting ", OnError,
         &CreateItemPanel<TDefaultSetPanel>},
        {Inner, -1, "", "HeadCheckPrintPnl", "Print the head check pattern ", NotOnError,
         &CreateItemPanel<THeadCheckPrintPanel>},
        {A, 1, "Head ID", "HeadIDInputPnl", "Input the Head ID ", NotOnError, &CreateItemPanel<THeadIdInputPanel>},
        {A, 2, "CR motor drive dispersion", "CRHeatProtectOffsetPnl", "CR motor drive dispersion sequence ", NotOnError,
         &CreateItemPanel<TCRHeatProtectOffsetPanel>},
        {A, 3, "PG adjustment", "PGAdjustPnl", "PG adjustment ", NotOnError, &CreateItemPanel<TPGAdjustPanel>},
        {A, 4, "Head angular adjustment", "HeadAngAdjustPnl", "Head angular adjustment ", NotOnError,
         &CreateItemPanel<THeadAngAdjustPanel>},
        {A, 7, "Bi-D adjustment", "BidPrintPnl", "Print the Bi-D pattern ", NotOnError,
         &CreateItemPanel<TBidPrintPanel>},
        {Inner, -1, "", "BidInputPnl", "Bi-D adjustment ", NotOnError, &CreateItemPanel<TBidInputPanel>},
        {A, 8, "Pixel shift adjustment", "ColorShiftAdjustPnl", "Pixel shift adjustment ", NotOnError,
         &CreateItemPanel<TColorShiftAdjustPanel>},
        {A, 5, "PF adjustment", "PFAdjustPnl", "PF adjustment ", NotOnError, &CreateItemPanel<TPFAdjustPanel>},
        {A, 6, "PW sensor adjustment", "PWSensorAdjustPnl", "PW sensor adjustment ", NotOnError,
         &CreateItemPanel<TPWSensorAdjustPanel>},
        {A, 9, "Cut position adjustment", "CutPosAdjustPanel", "Cut position adjustment ", NotOnError,
         &CreateItemPanel<TCutPosAdjustPanel>},
        {A, 11, "IEEE1394 ID", "IEEE1394IDPnl", "Input the IEEE1394 ID ", NotOnError,
         &CreateItemPanel<TIeee1394IdPanel>},
        {A, 10, "USB ID", "USBIDInputPnl", "USB ID ", NotOnError, &CreateItemPanel<TUsbIdPanel>},
        {A, 12, "First dot position adjustment", "LandMarginAdjustPnl", "First dot position adjustment ", NotOnError,
         &CreateItemPanel<TLandMarginAdjustPanel>},
        {M, 0, "Head cleaning", "CleaningPnl", "Head cleaning ", NotOnError, &CreateItemPanel<TCleaningPanel>},
        {M, 1, "Ink charge", "InkChargePnl", "Ink charge ", NotOnError, &CreateItemPanel<TInkChargePanel>},
        {M, 2, "Refurbishment for DOA", "ExchangePnl1", "Refurbishment for DOA ", NotOnError,
         &CreateItemPanel<TExchangePanel1>},
        {Inner, -1, "", "ExchangePnl2", "Refurbishment for DOA ", NotOnError, &CreateItemPanel<TExchangePanel2>},
        {M, 3, "Waste Ink Pad counter", "ProCounterMaintePnl", "Waste Ink Pad counter value : read & reset.", OnError,
         &CreateItemPanel<TProCounterPanel>},
        {M, 4, "EEPROM data copy", "EepromDataCopyPnl", "EEPROM data copy ", OnError,
         &CreateItemPanel<TEepromDataCopyPanel>},
        {C, 0, "A3+ quality paper print", "A3PCheckPrintPnl", "A3+ check pattern print ", NotOnError,
         &CreateItemPanel<TA3PCheckPrintPanel>},
        {C, 1, "A4 normal paper print", "A4CheckPrintPnl", "A4 normal paper print ", NotOnError,
         &CreateItemPanel<TA4CheckPrintPanel>},
        {C, 2, "Nozzle check pattern print", "NozzleCheckPatternPrintPnl", "Nozzle check pattern print ", NotOnError,
         &CreateItemPanel<TNozzleCheckPrintPanel>},
        {X, 0, "EEPROM data", "EepromGridPnl", "EEPROM data ", OnError, &CreateItemPanel<TEepromGridPanel>, true},
        {X, 1, "Printer information", "PrinterInfoReadOutPnl", "Printer information ", OnError,
         &CreateItemPanel<TPrinterInfoPanel>},
        {Inner, -1, "", "PrinterInfoReadOut2Pnl", "Printer information ", NotOnError,
         &CreateItemPanel<TPrinterInfo2Panel>},
    };
    return entries;
}

std::vector<const TItemEntry*> ItemRows(ItemGroup group)
{
    std::vector<const TItemEntry*> rows;
    for (const TItemEntry& entry : ItemRegistry()) {
        if (entry.group == group)
            rows.push_back(&entry);
    }
    // std::sort is not stable, so ties keep no particular order. Each listed group uses distinct
    // rows (Maintenance 0-4, CheckPattern 0-2, Appendix 0-1). ItemRows(ItemGroup::None) returns
    // the four inner entries, all at -1, in no guaranteed order.
    std::sort(rows.begin(), rows.end(), [](const TItemEntry* a, const TItemEntry* b) { return a->row < b->row; });
    return rows;
}
