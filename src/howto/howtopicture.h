#pragma once

#include <QWidget>

#include "howto/howtocontent.h"

// One picture of an instruction window, painted from its drawing function.
class HowToPictureView final : public QWidget {
    Q_OBJECT

public:
    explicit HowToPictureView(const HowToPicture& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HowToDraw draw_;
};
