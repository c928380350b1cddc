#pragma once

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// "A4 normal paper print": the PW sensor check marks and the PF check
// pattern on one plain sheet.
class TA4CheckPrintPanel final : public TItemPanel {
    Q_OBJECT

public:
    TA4CheckPrintPanel(const TItemEntry& entry, TItemContext& context);

    void A4PrintBtnClick();
    void HowToCheckA4PatClick();

private:
    TItemContext& context_;
};
