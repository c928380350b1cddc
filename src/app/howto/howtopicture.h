#pragma once

#include <QWidget>

#include "app/howto/howtocontent.h"

// One picture of an instruction window, painted from its drawing function.
class THowToPicture final : public QWidget {
    Q_OBJECT

public:
    explicit THowToPicture(const HowToPicture& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HowToDraw draw_;
};
