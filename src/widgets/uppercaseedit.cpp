/*
 * Uppercases each edit the user makes. textEdited is not emitted by setText, so the rewrite does
 * not loop.
 */
#include "uppercaseedit.h"

UpperCaseEdit::UpperCaseEdit(const QString& name, const QString& accessibleName, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end, so its place is restored.
            const int position = cursorPosition();
            setText(upper);
            setCursorPosition(position);
        }
    });
}
