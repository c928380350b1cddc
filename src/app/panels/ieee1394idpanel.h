#pragma once

#include "app/panels/itempanel.h"

class QLineEdit;
class TItemContext;
struct TItemEntry;

// "IEEE1394 ID": five bytes entered as ten hex digits, written and read back.
class TIeee1394IdPanel final : public TItemPanel {
    Q_OBJECT

public:
    TIeee1394IdPanel(const TItemEntry& entry, TItemContext& context);

    void IEEE1394IDInputOKBtnClick();
    void IEEE1394IDReadBtnClick();

    // The illustration: the printer's IEEE1394 port and where its ID stands.
    static QPixmap PortPicture();

private:
    TItemContext& context_;
    QLineEdit* edit_;
};
