#pragma once

#include "app/panels/itempanel.h"

class QLineEdit;
class QTableWidget;
class TItemContext;
struct TItemEntry;

// "EEPROM data": any range of the 256 EEPROM bytes as a 16 x 16 hex table,
// and a single byte written at any address.
class TEepromGridPanel final : public TItemPanel {
    Q_OBJECT

public:
    TEepromGridPanel(const TItemEntry& entry, TItemContext& context);

    void EepromCheckOKBtnClick();
    void EepromInputOKBtnClick();

    // The cell text of one address ("" when empty).
    QString CellText(int address) const;

private:
    void SetCell(int address, const QString& text);
    void EmptyCells();

    TItemContext& context_;
    QTableWidget* grid_;
    QLineEdit* beginEdit_;
    QLineEdit* endEdit_;
    QLineEdit* addrEdit_;
    QLineEdit* dataEdit_;
};
