#include "panelwidgets.h"

#include <QLabel>
#include <QPushButton>

QLabel* NewPanelText(const QString& text, const QString& name, QWidget* parent, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QPushButton* NewPanelButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setMinimumWidth(96);
    return button;
}
