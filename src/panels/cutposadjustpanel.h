#pragma once

#include "items/itempanel.h"

class QComboBox;
class ItemContext;
struct ItemEntry;

// "Cut position adjustment": the roll-paper cutter's position, chosen from
// 17 entries after printing the cut pattern. Each new value needs a new
// print (the window's CutPatternPrintedFlag).
class CutPosAdjustPanel final : public ItemPanel {
    Q_OBJECT

public:
    // The entry chosen when the main window opens: "9", the middle position.
    static constexpr int MIDDLE_ENTRY = 8;

    CutPosAdjustPanel(const ItemEntry& entry, ItemContext& context);

    void WindowShown() override;

    void CutPosAdjustPrintBtnClick();
    void CutPosAdjustInputBtnClick();
    void CutPosHowToAdjustBtnClick();

private:
    ItemContext& context_;
    QComboBox* list_;
};
