#pragma once

#include <QImage>
#include <QWidget>

// The loupe's picture of part of a sheet, one picture pixel to a screen
// pixel: at 1440 dots to the inch every dot the head put down is a pixel
// of its own. The picture is drawn elsewhere; until it comes the view says
// so.
class LoupeView final : public QWidget {
    Q_OBJECT

public:
    explicit LoupeView(QSize pixels, QWidget* parent = nullptr);

    void SetImage(QImage image);
    const QImage& Image() const { return image_; }
    // Shown while no picture is there.
    void SetWaitText(const QString& text);

    QSize sizeHint() const override { return pixels_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pixels_;
    QImage image_;
    QString waitText_;
};
