#pragma once

#include <cstdint>

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// "PG adjustment": parks the carriage at five places along the main and
// sub shafts, one at a time on request, brings it home with "Finish", and
// prints the PG pattern.
class PgAdjustPanel final : public ItemPanel {
    Q_OBJECT

public:
    PgAdjustPanel(const ItemEntry& entry, ItemContext& context);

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

    ItemContext& context_;
};
