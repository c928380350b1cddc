/*
 * Builds a titled column of radio buttons whose button-group ids equal their row indices. The
 * group's checked id is therefore the chosen row, and its idClicked signal is forwarded as
 * Clicked. rows_ keeps the same buttons in order, and Row() bounds-checks every access.
 */
#include "radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& name, const QString& caption, const QStringList& rows, QWidget* parent)
    : QGroupBox(caption, parent)
    , buttons_(new QButtonGroup(this))
{
    setObjectName(name);
    setAccessibleName(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new QRadioButton(rows[i], this);
        // With name "List" the rows are named "ListRow0", "ListRow1" and so on.
        row->setObjectName(QString("%1Row%2").arg(name).arg(i));
        row->setAccessibleName(rows[i]);
        // Id i makes checkedId() return the row index, or -1 when no row is checked.
        buttons_->addButton(row, i);
        layout->addWidget(row);
        rows_.push_back(row);
    }
    layout->addStretch(1);
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::Clicked);
}

QRadioButton* RadioGroup::Row(int row) const
{
    // An out-of-range row, -1 included, gives nullptr, which each setter treats as no row.
    return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

int RadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int row)
{
    if (QRadioButton* button = Row(row)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    buttons_->setExclusive(false);
    for (QRadioButton* button : rows_)
        button->setChecked(false);
    buttons_->setExclusive(true);
}

void RadioGroup::SetRowEnabled(int row, bool enabled)
{
    if (QRadioButton* button = Row(row))
        button->setEnabled(enabled);
}

bool RadioGroup::RowEnabled(int row) const
{
    const QRadioButton* button = Row(row);
    return button != nullptr && button->isEnabled();
}
