#pragma once

#include "app/panels/itempanel.h"

class QLineEdit;
class TItemContext;
struct TItemEntry;

// "Head ID": the 25-character ID from the head's label is checked, written
// to the EEPROM and read back; the head check print is one page away.
class THeadIdInputPanel final : public TItemPanel {
    Q_OBJECT

public:
    THeadIdInputPanel(const TItemEntry& entry, TItemContext& context);

    void Reset() override;

    void HeadIDInputOKBtnClick();
    void HeadIDReadBtnClick();
    void HeadCheckPrintShowBtnClick();

    // The head label as the illustration shows it.
    static QPixmap HeadLabelPicture();

private:
    TItemContext& context_;
    QLineEdit* edit_;
};
