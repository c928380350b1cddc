#pragma once

#include "app/panels/itempanel.h"

class QCheckBox;
class TItemContext;
struct TItemEntry;

// "CR motor drive dispersion": after a main board, CR motor or PS board
// was replaced, registers the default dispersion value, or measures it
// when both carriage guide shafts were replaced too.
class TCRHeatProtectOffsetPanel final : public TItemPanel {
    Q_OBJECT

public:
    TCRHeatProtectOffsetPanel(const TItemEntry& entry, TItemContext& context);

    void Reset() override;
    void CRHeatProtectOffsetOKBtnClick();

private:
    // The OK/Cancel question before anything is sent.
    bool Confirmed(const char* text);

    TItemContext& context_;
    QCheckBox* mainBoard_;
    QCheckBox* psBoard_;
    QCheckBox* crMotor_;
    QCheckBox* mainShaft_;
    QCheckBox* subShaft_;
    QWidget* picture_;
};
