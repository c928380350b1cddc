#pragma once

#include "items/itempanel.h"

class QLineEdit;
class ItemContext;
struct ItemEntry;

// "IEEE1394 ID": five bytes entered as ten hex digits, written and read back.
class Ieee1394IdPanel final : public ItemPanel {
    Q_OBJECT

public:
    Ieee1394IdPanel(const ItemEntry& entry, ItemContext& context);

    void IEEE1394IDInputOKBtnClick();
    void IEEE1394IDReadBtnClick();

    // The illustration: the printer's IEEE1394 port and where its ID stands.
    static QPixmap PortPicture();

private:
    ItemContext& context_;
    QLineEdit* edit_;
};
