#pragma once

#include "app/panels/itempanel.h"

class QComboBox;
class TItemContext;
struct TItemEntry;

// "Cut position adjustment": the roll-paper cutter's position, chosen from
// 17 entries after printing the cut pattern. Each new value needs a new
// print (the window's CutPatternPrintedFlag).
class TCutPosAdjustPanel final : public TItemPanel {
    Q_OBJECT

public:
    // The entry chosen when the main window opens: "9", the middle position.
    static constexpr int MIDDLE_ENTRY = 8;

    TCutPosAdjustPanel(const TItemEntry& entry, TItemContext& context);

    void WindowShown() override;

    void CutPosAdjustPrintBtnClick();
    void CutPosAdjustInputBtnClick();
    void CutPosHowToAdjustBtnClick();

private:
    TItemContext& context_;
    QComboBox* list_;
};
