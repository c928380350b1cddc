#include "inputgate.h"

#include <QApplication>
#include <QEvent>

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// The widget an object belongs to (a shortcut belongs to its parent).
const QWidget* OwningWidget(const QObject* object)
{
    for (; object != nullptr; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<const QWidget*>(object);
    }
    return nullptr;
}

// Through parent widgets, so popups of the open window (a combo box's
// list) count as part of it.
bool Inside(const QWidget* widget, const QWidget* open)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == open)
            return true;
    }
    return false;
}

} // namespace

InputGate::InputGate(QWidget* open)
    : open_(open)
{
    qApp->installEventFilter(this);
}

InputGate::~InputGate()
{
    qApp->removeEventFilter(this);
}

bool InputGate::eventFilter(QObject* watched, QEvent* event)
{
    // A window hands its input on to its widgets, which are gated here.
    if (!IsUserInput(event->type()) || watched->isWindowType())
        return false;
    const QWidget* widget = OwningWidget(watched);
    return widget != nullptr && !Inside(widget, open_);
}
