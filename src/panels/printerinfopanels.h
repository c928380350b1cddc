#pragma once

#include "items/itempanel.h"

class QPushButton;
class ItemContext;
struct ItemEntry;

// "Printer information": the life counters of the printer, read in one go
// and listed in a message area that fills the page below "Previous".
class PrinterInfoPanel final : public ItemPanel {
    Q_OBJECT

public:
    // Where the message area stands while the counters are listed.
    static constexpr int LIST_TOP = 145;
    static constexpr int LIST_HEIGHT = 316;

    PrinterInfoPanel(const ItemEntry& entry, ItemContext& context);

    void PrinterInfoReadOutOKBtnClick();

private:
    // Sets the list's tab stops so that every row's value starts at one x.
    void AlignReadOut();

    ItemContext& context_;
};

// The page of the read-out: "Previous" goes back to the first page; it is
// the page's default and cancel button.
class PrinterInfo2Panel final : public ItemPanel {
    Q_OBJECT

public:
    PrinterInfo2Panel(const ItemEntry& entry, ItemContext& context);

    void PrinterInfoReadOut2PreviousBtnClick();

private:
    ItemContext& context_;
};
