/*
 * Pairs a check box with a short line edit, plus an UpDown on that edit when a name is given for
 * one, all parented to the given widget; the row itself is a QObject child of it and the caller
 * lays the widgets out. Typing keeps the box tied to the edit: text checks it, empty text unchecks
 * it.
 */
#include "checkedvaluerow.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

#include "widgets/updown.h"

CheckedValueRow::CheckedValueRow(const Names& names, int minimum, int maximum, const QString& initialText,
                                 QWidget* parent)
    : QObject(parent)
{
    checkBox_ = new QCheckBox(names.caption, parent);
    checkBox_->setObjectName(names.checkBox);
    checkBox_->setAccessibleName(names.caption);
    // Not a tab stop: the keyboard goes from edit to edit.
    checkBox_->setFocusPolicy(Qt::ClickFocus);
    edit_ = new QLineEdit(parent);
    edit_->setObjectName(names.edit);
    edit_->setAccessibleName(names.caption);
    edit_->setFixedWidth(44);
    edit_->setAlignment(Qt::AlignRight);
    // The starting text selects nothing.
    edit_->setText(initialText);
    if (!names.upDown.isEmpty())
        upDown_ = new UpDown(names.upDown, edit_, minimum, maximum, parent);
    // Connected after the initial text is set, so that text leaves the box unchecked.
    connect(edit_, &QLineEdit::textChanged, this, [this] { EditChange(); });
}

bool CheckedValueRow::Checked() const
{
    return checkBox_->isChecked();
}

QString CheckedValueRow::Text() const
{
    return edit_->text();
}

void CheckedValueRow::SetText(const QString& text)
{
    // textChanged fires for this too, so setting text checks or unchecks the box.
    edit_->setText(text);
}

void CheckedValueRow::SetChecked(bool checked)
{
    checkBox_->setChecked(checked);
}

void CheckedValueRow::EditChange()
{
    checkBox_->setChecked(!edit_->text().isEmpty());
}

bool CheckedValueRow::AnyChecked(std::span<CheckedValueRow* const> rows)
{
    // An empty span gives false.
    return std::any_of(rows.begin(), rows.end(), [](const CheckedValueRow* row) { return row->Checked(); });
}
