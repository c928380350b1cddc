/*
 * Defers a step until a window is first exposed. Then forces a native window and hangs a
 * self-deleting event filter on it. On the first Expose that leaves the window exposed, the filter
 * removes itself and runs the step from the event loop.
 */
#include "firstexposure.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

FirstExposure::FirstExposure(std::function<void()> step)
    : step_(std::move(step))
{
}

void FirstExposure::Then(QWidget& window, std::function<void()> step)
{
    // winId makes the widget native so windowHandle exists. If there is still no handle, the step
    // runs at once.
    window.winId();
    QWindow* native = window.windowHandle();
    if (native == nullptr) {
        step();
        return;
    }
    native->installEventFilter(new FirstExposure(std::move(step)));
}

bool FirstExposure::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        // The window paints first; the step follows from the event loop.
        QTimer::singleShot(0, this, [this] {
            step_();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}
