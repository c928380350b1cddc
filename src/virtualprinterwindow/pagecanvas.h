#pragma once

#include <QImage>
#include <QWidget>

// One sheet at a zoom factor. Only the part in view is scaled and drawn,
// so a large sheet at a high zoom costs no giant pixmap.
class PageCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit PageCanvas(QWidget* parent = nullptr);

    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }

    // While picking, a press or drag of the left button picks a place.
    void SetPicking(bool picking);
    bool Picking() const { return picking_; }
    // A rectangle outlined over the sheet, in picture pixels; empty for none.
    void SetMark(const QRectF& mark);
    const QRectF& Mark() const { return mark_; }

    QSize sizeHint() const override;

signals:
    // Ctrl and the mouse wheel: +1 to zoom in, -1 to zoom out.
    void ZoomStep(int direction);
    // The place picked, in picture pixels.
    void Picked(QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Pick(QMouseEvent* event);

    QImage image_;
    double zoom_ = 1.0;
    bool picking_ = false;
    QRectF mark_;
};
