#pragma once

#include "app/panels/itempanel.h"

class QLineEdit;
class TItemContext;
struct TItemEntry;

// "USB ID": the serial number entered here is written with the stamp of
// the PC's date and time, and the stored ID is read back.
class TUsbIdPanel final : public TItemPanel {
    Q_OBJECT

public:
    TUsbIdPanel(const TItemEntry& entry, TItemContext& context);

    void USBIDInputOKBtnClick();
    void USBIDReadOutBtnClick();

private:
    TItemContext& context_;
    QLineEdit* edit_;
};
