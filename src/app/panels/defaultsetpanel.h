#pragma once

#include "app/panels/itempanel.h"

class TFormAdjust;

// "Market setting": writes the market destination of the connected model,
// restarts the printer, and checks what is stored against the model name
// the printer reports.
class TDefaultSetPanel final : public TItemPanel {
    Q_OBJECT

public:
    explicit TDefaultSetPanel(TFormAdjust& form);

    void DefaultSetOKBtnClick();
    void DestCheckBtnClick();

private:
    TFormAdjust& form_;
};
