/*
 * Installs one filter object, owned by the window, on each spin box and combo box present when
 * GuardControlsOf runs; controls added later get no filter from that call.
 */
#include "wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

void WheelGuard::GuardControlsOf(QWidget& window)
{
    auto* guard = new WheelGuard(&window);
    QList<QWidget*> controls;
    for (QAbstractSpinBox* spin : window.findChildren<QAbstractSpinBox*>())
        controls << spin;
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        controls << combo;
    for (QWidget* control : controls) {
        // A click or Tab gives the focus; the wheel alone does not.
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(guard);
    }
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Wheel || control == nullptr || control->hasFocus())
        return false;
    // The wheel goes on to the control's parent widget; with no parent it is dropped. Either way
    // true stops the control from seeing it.
    if (QWidget* holder = control->parentWidget())
        QApplication::sendEvent(holder, event);
    return true;
}
