#pragma once

#include "app/panels/itempanel.h"

class QPushButton;
class TItemContext;
struct TItemEntry;

// "Printer information": the life counters of the printer, read in one go
// and listed in a message area that fills the page below "Previous".
class TPrinterInfoPanel final : public TItemPanel {
    Q_OBJECT

public:
    // Where the message area stands while the counters are listed.
    static constexpr int LIST_TOP = 145;
    static constexpr int LIST_HEIGHT = 316;

    TPrinterInfoPanel(const TItemEntry& entry, TItemContext& context);

    void PrinterInfoReadOutOKBtnClick();

private:
    TItemContext& context_;
};

// The page of the read-out: "Previous" goes back to the first page; it is
// the page's default and cancel button.
class TPrinterInfo2Panel final : public TItemPanel {
    Q_OBJECT

public:
    TPrinterInfo2Panel(const TItemEntry& entry, TItemContext& context);

    void PrinterInfoReadOut2PreviousBtnClick();

private:
    TItemContext& context_;
};
