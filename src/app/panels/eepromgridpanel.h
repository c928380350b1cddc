#pragma once

#include "app/panels/itempanel.h"

class QLineEdit;
class QTableWidget;
class TFormAdjust;

// "EEPROM data": any range of the 256 EEPROM bytes as a 16 x 16 hex table,
// and a single byte written at any address.
class TEepromGridPanel final : public TItemPanel {
    Q_OBJECT

public:
    explicit TEepromGridPanel(TFormAdjust& form);

    void EepromCheckOKBtnClick();
    void EepromInputOKBtnClick();

    // The cell text of one address ("" when empty).
    QString CellText(int address) const;

private:
    void SetCell(int address, const QString& text);
    void EmptyCells();

    TFormAdjust& form_;
    QTableWidget* grid_;
    QLineEdit* beginEdit_;
    QLineEdit* endEdit_;
    QLineEdit* addrEdit_;
    QLineEdit* dataEdit_;
};
