#pragma once

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// "Market setting": writes the market destination of the connected model,
// restarts the printer, and checks what is stored against the model name
// the printer reports.
class TDefaultSetPanel final : public TItemPanel {
    Q_OBJECT

public:
    TDefaultSetPanel(const TItemEntry& entry, TItemContext& context);

    void DefaultSetOKBtnClick();
    void DestCheckBtnClick();

private:
    TItemContext& context_;
};
