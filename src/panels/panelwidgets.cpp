/*
 * Wraps the shared builders, adding optional bold text and a 96-pixel minimum width for buttons.
 */
#include "panelwidgets.h"

#include <QLabel>
#include <QPushButton>

#include "panels/panelparts.h"

QLabel* NewPanelText(const QString& text, const QString& name, QWidget* parent, bool bold)
{
    QLabel* label = NewText(text, parent, name);
    if (bold) {
        // Only the weight of the label's own font changes, so the family and size stay as
        // inherited.
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QPushButton* NewPanelButton(const QString& caption, const QString& name, QWidget* parent)
{
    QPushButton* button = NewButton(name, caption, parent);
    button->setMinimumWidth(96);
    return button;
}
