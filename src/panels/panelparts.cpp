/*
 * Builds the labels, push buttons, captioned groups and right-aligned rows that the item panels
 * assemble, giving each one the same margins and naming. NewGroup takes widgets already made by
 * NewText or NewButton and moves them into the group. It stacks the texts in a column beside an
 * optional button.
 */
#include "panelparts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* NewText(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(text, parent);
    // Long panel sentences wrap instead of widening the panel.
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The caption doubles as the accessible name, so a screen reader announces what the button
    // shows.
    button->setAccessibleName(caption);
    return button;
}

QGroupBox* NewGroup(const QString& name, const QString& caption, const QList<QWidget*>& texts, QWidget* button,
                    QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(8, 4, 8, 6);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    for (QWidget* text : texts) {
        // Reparenting makes the group own each text, whatever parent the text was created with.
        text->setParent(group);
        column->addWidget(text);
    }
    // Stretch 1 for the text column and 0 for the button gives any extra width to the texts, while
    // the button keeps its size.
    row->addLayout(column, 1);
    if (button != nullptr) {
        button->setParent(group);
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    return group;
}

QBoxLayout* RightAligned(QWidget* widget)
{
    // The row is created without a parent; it belongs to nothing until the caller adds it to a
    // layout.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget);
    return row;
}
