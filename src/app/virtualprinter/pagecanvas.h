#pragma once

#include <QImage>
#include <QWidget>

// One sheet at a zoom factor. Only the part in view is scaled and drawn,
// so a large sheet at a high zoom costs no giant pixmap.
class TPageCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit TPageCanvas(QWidget* parent = nullptr);

    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }

    QSize sizeHint() const override;

signals:
    // Ctrl and the mouse wheel: +1 to zoom in, -1 to zoom out.
    void ZoomStep(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage image_;
    double zoom_ = 1.0;
};
