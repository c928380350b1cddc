#pragma once

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// The head check print of the head ID item: horizontal alignment, nozzle
// row alignment and Uni-D on one sheet.
class THeadCheckPrintPanel final : public TItemPanel {
    Q_OBJECT

public:
    THeadCheckPrintPanel(const TItemEntry& entry, TItemContext& context);

    void HeadCheckPrintBtnClick();
    void HeadIDInputShowBtnClick();

private:
    TItemContext& context_;
};
