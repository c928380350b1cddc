#pragma once

#include <QKeyEvent>

// Enter or Return without a modifier (the keypad's Enter counts): the key
// that presses the focused or the default button.
inline bool IsPlainEnter(const QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    return enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
