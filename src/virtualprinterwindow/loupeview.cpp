#include "loupeview.h"

#include <QPaintEvent>
#include <QPainter>

LoupeView::LoupeView(QSize pixels, QWidget* parent)
    : QWidget(parent)
    , pixels_(pixels)
{
    setObjectName("LoupeView");
    setAccessibleName("Loupe");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Smaller in a small window, where the loupe looks at less of the sheet.
    setMinimumSize(pixels_ / 3);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LoupeView::SetImage(QImage image)
{
    image_ = std::move(image);
    update();
}

void LoupeView::SetWaitText(const QString& text)
{
    waitText_ = text;
    update();
}

void LoupeView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().dark());
    if (image_.isNull()) {
        painter.setPen(palette().brightText().color());
        painter.drawText(rect(), Qt::AlignCenter, waitText_);
        return;
    }
    // No scaling: the picture is drawn at the loupe's own resolution.
    painter.drawImage(QPoint((width() - image_.width()) / 2, (height() - image_.height()) / 2), image_);
}
