#include "uppercaseedit.h"

UpperCaseEdit::UpperCaseEdit(const QString& name, const QString& accessibleName, int maxLength, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setAccessibleName(accessibleName);
    setMaxLength(maxLength);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int position = cursorPosition();
            setText(upper);
            setCursorPosition(position);
        }
    });
}
