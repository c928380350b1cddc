/*
 * Holds the one static table of item entries and two lookups over it: ItemRows picks the entries
 * of a group and orders them by row, and FindItem finds a list entry by its caption. Each entry
 * pairs a group and row with a caption, a panel object name, a title, a boolean flag and a factory
 * that builds its panel. Entries with group None and row -1 belong to no list; they are pages that
 * other panels open by panel name, such as the head check print page. Pointers returned by both
 * lookups point into the static table and stay valid for the program's lifetime.
 */
#include "itemregistry.h"

#include <algorithm>

#include "panels/a3pcheckprintpanel.h"
#include "panels/a4checkprintpanel.h"
#include "panels/bidinputpanel.h"
#include "panels/bidprintpanel.h"
#include "panels/cleaningpanels.h"
#include "panels/crheatprotectoffsetpanel.h"
#include "panels/cutposadjustpanel.h"
#include "panels/defaultsetpanel.h"
#include "panels/eepromdatacopypanel.h"
#include "panels/eepromgridpanel.h"
#include "panels/exchangepanels.h"
#include "panels/headangadjustpanel.h"
#include "panels/headcheckprintpanel.h"
#include "panels/headidinputpanel.h"
#include "panels/ieee1394idpanel.h"
#include "panels/landmarginadjustpanel.h"
#include "panels/nozzlecheckprintpanel.h"
#include "panels/pfadjustpanel.h"
#include "panels/pgadjustpanel.h"
#include "panels/pixelshiftadjustpanel.h"
#include "panels/printerinfopanels.h"
#include "panels/procounterpanel.h"
#include "panels/pwsensoradjustpanel.h"
#include "panels/servicehistorypanel.h"
#include "panels/usbidpanel.h"

namespace {

// One- and two-letter aliases keep each table row short enough to read at a glance.
constexpr ItemGroup A = ItemGroup::Adjustment;
constexpr ItemGroup M = ItemGroup::Maintenance;
constexpr ItemGroup C = ItemGroup::CheckPattern;
constexpr ItemGroup X = ItemGroup::Appendix;
constexpr ItemGroup Inner = ItemGroup::None;
// Readable names for the boolean field of each entry.
constexpr bool OnError = true;
constexpr bool NotOnError = false;

} // namespace

const std::vector<ItemEntry>& ItemRegistry()
{
    // Built once, on the first call, as a function-local static, whose first initialisation C++
    // makes thread-safe. Within a group rows may be listed in any order, since ItemRows sorts
    // them. The two Appendix entries supply one more field, which every other entry leaves at its
    // default.
    static const std::vector<ItemEntry> entries = {
        {A, 0, "Market setting", "DefaultSetPnl", "Market destination setting ", OnError,
         &CreateItemPanel<DefaultSetPanel>},
        {Inner, -1, "", "HeadCheckPrintPnl", "Print the head check pattern ", NotOnError,
         &CreateItemPanel<HeadCheckPrintPanel>},
        {A, 1, "Head ID", "HeadIDInputPnl", "Input the Head ID ", NotOnError, &CreateItemPanel<HeadIdInputPanel>},
        {A, 2, "CR motor drive dispersion", "CRHeatProtectOffsetPnl", "CR motor drive dispersion sequence ", NotOnError,
         &CreateItemPanel<CRHeatProtectOffsetPanel>},
        {A, 3, "PG adjustment", "PGAdjustPnl", "PG adjustment ", NotOnError, &CreateItemPanel<PgAdjustPanel>},
        {A, 4, "Head angular adjustment", "HeadAngAdjustPnl", "Head angular adjustment ", NotOnError,
         &CreateItemPanel<HeadAngAdjustPanel>},
        {A, 7, "Bi-D adjustment", "BidPrintPnl", "Print the Bi-D pattern ", NotOnError,
         &CreateItemPanel<BidPrintPanel>},
        {Inner, -1, "", "BidInputPnl", "Bi-D adjustment ", NotOnError, &CreateItemPanel<BidInputPanel>},
        {A, 8, "Pixel shift adjustment", "ColorShiftAdjustPnl", "Pixel shift adjustment ", NotOnError,
         &CreateItemPanel<PixelShiftAdjustPanel>},
        {A, 5, "PF adjustment", "PFAdjustPnl", "PF adjustment ", NotOnError, &CreateItemPanel<PfAdjustPanel>},
        {A, 6, "PW sensor adjustment", "PWSensorAdjustPnl", "PW sensor adjustment ", NotOnError,
         &CreateItemPanel<PwSensorAdjustPanel>},
        {A, 9, "Cut position adjustment", "CutPosAdjustPanel", "Cut position adjustment ", NotOnError,
         &CreateItemPanel<CutPosAdjustPanel>},
        {A, 11, "IEEE1394 ID", "IEEE1394IDPnl", "Input the IEEE1394 ID ", NotOnError,
         &CreateItemPanel<Ieee1394IdPanel>},
        {A, 10, "USB ID", "USBIDInputPnl", "USB ID ", NotOnError, &CreateItemPanel<UsbIdPanel>},
        {A, 12, "First dot position adjustment", "LandMarginAdjustPnl", "First dot position adjustment ", NotOnError,
         &CreateItemPanel<LandMarginAdjustPanel>},
        {M, 0, "Head cleaning", "CleaningPnl", "Head cleaning ", NotOnError, &CreateItemPanel<CleaningPanel>},
        {M, 1, "Ink charge", "InkChargePnl", "Ink charge ", NotOnError, &CreateItemPanel<InkChargePanel>},
        {M, 2, "Refurbishment for DOA", "ExchangePnl1", "Refurbishment for DOA ", NotOnError,
         &CreateItemPanel<ExchangePanel1>},
        {Inner, -1, "", "ExchangePnl2", "Refurbishment for DOA ", NotOnError, &CreateItemPanel<ExchangePanel2>},
        {M, 3, "Waste Ink Pad counter", "ProCounterMaintePnl", "Waste Ink Pad counter value : read & reset.", OnError,
         &CreateItemPanel<ProCounterPanel>},
        {M, 4, "EEPROM data copy", "EepromDataCopyPnl", "EEPROM data copy ", OnError,
         &CreateItemPanel<EepromDataCopyPanel>},
        {C, 0, "A3+ quality paper print", "A3PCheckPrintPnl", "A3+ check pattern print ", NotOnError,
         &CreateItemPanel<A3PCheckPrintPanel>},
        {C, 1, "A4 normal paper print", "A4CheckPrintPnl", "A4 normal paper print ", NotOnError,
         &CreateItemPanel<A4CheckPrintPanel>},
        {C, 2, "Nozzle check pattern print", "NozzleCheckPatternPrintPnl", "Nozzle check pattern print ", NotOnError,
         &CreateItemPanel<NozzleCheckPrintPanel>},
        {X, 0, "EEPROM data", "EepromGridPnl", "EEPROM data ", OnError, &CreateItemPanel<EepromGridPanel>, true},
        {X, 1, "Service history", "ServiceHistoryPnl", "Service history ", OnError,
         &CreateItemPanel<ServiceHistoryPanel>, true},
        {X, 2, "Printer information", "PrinterInfoReadOutPnl", "Printer information ", OnError,
         &CreateItemPanel<PrinterInfoPanel>},
        {Inner, -1, "", "PrinterInfoReadOut2Pnl", "Printer information ", NotOnError,
         &CreateItemPanel<PrinterInfo2Panel>},
    };
    return entries;
}

std::vector<const ItemEntry*> ItemRows(ItemGroup group)
{
    // Collected as pointers into the static table, so no entry is copied.
    std::vector<const ItemEntry*> rows;
    for (const ItemEntry& entry : ItemRegistry()) {
        if (entry.group == group)
            rows.push_back(&entry);
    }
    // Example: the Adjustment rows listed as 7, 8, 5, 6 come back as 5, 6, 7, 8. std::sort is not
    // stable, so entries sharing a row come back in no set order; each list group here has
    // distinct rows, while the None group has four entries all at -1.
    std::sort(rows.begin(), rows.end(), [](const ItemEntry* a, const ItemEntry* b) { return a->row < b->row; });
    return rows;
}

const ItemEntry* FindItem(std::string_view caption)
{
    const std::vector<ItemEntry>& entries = ItemRegistry();
    // The caption must match exactly, case and spaces included, and the first match in table order
    // wins.
    const auto found = std::find_if(entries.begin(), entries.end(), [caption](const ItemEntry& entry) {
        // None entries have empty captions; the group test keeps an empty caption from finding one
        // of them.
        return entry.group != ItemGroup::None && caption == entry.caption;
    });
    // Null when no list entry carries the caption; otherwise a pointer into the static table.
    return found == entries.end() ? nullptr : &*found;
}
