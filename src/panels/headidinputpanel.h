#pragma once

#include "items/itempanel.h"

class QLineEdit;
class ItemContext;
struct ItemEntry;

// "Head ID": the 25-character ID from the head's label is checked, written
// to the EEPROM and read back; the head check print is one page away.
class HeadIdInputPanel final : public ItemPanel {
    Q_OBJECT

public:
    HeadIdInputPanel(const ItemEntry& entry, ItemContext& context);

    void Reset() override;

    void HeadIDInputOKBtnClick();
    void HeadIDReadBtnClick();
    void HeadCheckPrintShowBtnClick();

    // The head label as the illustration shows it.
    static QPixmap HeadLabelPicture();

private:
    ItemContext& context_;
    QLineEdit* edit_;
};
