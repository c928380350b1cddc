#pragma once

#include "items/itempanel.h"

class QLineEdit;
class ItemContext;
struct ItemEntry;

// "USB ID": the serial number entered here is written with the stamp of
// the PC's date and time, and the stored ID is read back.
class UsbIdPanel final : public ItemPanel {
    Q_OBJECT

public:
    UsbIdPanel(const ItemEntry& entry, ItemContext& context);

    void USBIDInputOKBtnClick();
    void USBIDReadOutBtnClick();

private:
    ItemContext& context_;
    QLineEdit* edit_;
};
