#pragma once

#include <cstdint>

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// "PG adjustment": parks the carriage at five places along the main and
// sub shafts, one at a time on request, brings it home with "Finish", and
// prints the PG pattern.
class TPGAdjustPanel final : public TItemPanel {
    Q_OBJECT

public:
    TPGAdjustPanel(const TItemEntry& entry, TItemContext& context);

    void PGAdjustMoveMainRightPosPnlClick();
    void PGAdjustMoveMainLeftPosPnlClick();
    void PGAdjustMoveSubRightPosPnlClick();
    void PGAdjustMoveSubLeftPosPnlClick();
    void PGAdjustMoveCenterPosPnlClick();
    void PGAdjustEndPnlClick();
    void PGAdjustPrintBtnClick();
    void PGHowToAdjustBtnClick();
    void PGAdjustHowToCleanBtnClick();

private:
    void MoveTo(std::int16_t position, const QString& done);

    TItemContext& context_;
};
