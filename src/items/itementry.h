#pragma once

class ItemContext;
class ItemPanel;
struct ItemEntry;

// The four item lists of the main window, in tab order.
enum class ItemGroup {
    Adjustment,
    Maintenance,
    CheckPattern,
    Appendix,
    None
};

// Builds an item's own panel; null for an item that shows the plain frame.
using ItemPanelFactory = ItemPanel* (*)(const ItemEntry& entry, ItemContext& context);

// One item of the program: where it stands in the lists, its panel and what
// choosing it does beyond showing the panel.
struct ItemEntry {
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

template <class Panel> ItemPanel* CreateItemPanel(const ItemEntry& entry, ItemContext& context)
{
    return new Panel(entry, context);
}
