#pragma once

#include "items/itempanel.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class ItemContext;
struct ItemEntry;

// "EEPROM data": any range of the 256 EEPROM bytes as a 16 x 16 hex table,
// and a single byte written at any address.
class EepromGridPanel final : public ItemPanel {
    Q_OBJECT

public:
    EepromGridPanel(const ItemEntry& entry, ItemContext& context);

    void EepromCheckOKBtnClick();
    void EepromInputOKBtnClick();

    // The cell text of one address ("" when empty).
    QString CellText(int address) const;

protected:
    // Enter in the range's edits reads, in the address and data edits writes.
    QPushButton* DefaultButtonFor(QWidget* focused) const override;

private:
    void SetCell(int address, const QString& text);
    void EmptyCells();

    ItemContext& context_;
    QTableWidget* grid_;
    QLineEdit* beginEdit_;
    QLineEdit* endEdit_;
    QLineEdit* addrEdit_;
    QLineEdit* dataEdit_;
    QPushButton* readOk_;
    QPushButton* writeOk_;
};
