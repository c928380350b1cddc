#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a spin box or list box the pointer
// merely passes over while the window scrolls: such a control takes the
// wheel only once it has the keyboard focus; before that the wheel goes to
// what holds it.
class WheelGuard final : public QObject {
    Q_OBJECT

public:
    // Guards every spin box and combo box inside `window`.
    static void GuardControlsOf(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
