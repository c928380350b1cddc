#pragma once

#include "items/itempanel.h"

class QCheckBox;
class ItemContext;
struct ItemEntry;

// "CR motor drive dispersion": after a main board, CR motor or PS board
// was replaced, registers the default dispersion value, or measures it
// when both carriage guide shafts were replaced too.
class CRHeatProtectOffsetPanel final : public ItemPanel {
    Q_OBJECT

public:
    CRHeatProtectOffsetPanel(const ItemEntry& entry, ItemContext& context);

    void Reset() override;
    void CRHeatProtectOffsetOKBtnClick();

private:
    // The OK/Cancel question before anything is sent.
    bool Confirmed(const char* text);

    ItemContext& context_;
    QCheckBox* mainBoard_;
    QCheckBox* psBoard_;
    QCheckBox* crMotor_;
    QCheckBox* mainShaft_;
    QCheckBox* subShaft_;
    QWidget* picture_;
};
