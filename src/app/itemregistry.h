#pragma once

#include <vector>

class TItemContext;
class TItemPanel;
struct TItemEntry;

// The four item lists of the main window, in tab order.
enum class ItemGroup {
    Adjustment,
    Maintenance,
    CheckPattern,
    Appendix,
    None
};

// Builds an item's own panel; null for an item that shows the plain frame.
using ItemPanelFactory = TItemPanel* (*)(const TItemEntry& entry, TItemContext& context);

// One item of the program: where it stands in the lists, its panel and what
// choosing it does beyond showing the panel.
struct TItemEntry {
    ItemGroup group;
    int row; // -1 for a second-stage panel reached from inside an item
    const char* caption;
    const char* name; // the panel's objectName
    const char* title;
    // Usable while the printer reports an error (the EEPROM items).
    bool usableOnPrinterError;
    ItemPanelFactory create;
    // Hides the "Adjusted items" summary and widens the message area.
    bool wideMessageArea = false;
};

template <class Panel> TItemPanel* CreateItemPanel(const TItemEntry& entry, TItemContext& context)
{
    return new Panel(entry, context);
}

// Every item panel in the order the panel switch hides them. Adding an item
// is one row here plus its panel and record files.
const std::vector<TItemEntry>& ItemRegistry();

// The rows of one group, in row order.
std::vector<const TItemEntry*> ItemRows(ItemGroup group);
