#pragma once

#include <QObject>
#include <QString>

#include <span>

class QCheckBox;
class QLineEdit;
class QWidget;
class UpDown;

// One row of a multi-value input page: a check box, an edit and its
// up-down. Typing a value ticks the row, emptying the edit unticks it, so
// "Input" writes exactly the rows the technician touched. The Bi-D, PW
// sensor and pixel shift pages are built from these rows.
class CheckedValueRow final : public QObject {
    Q_OBJECT

public:
    struct Names {
        QString checkBox;
        QString caption;
        QString edit;
        QString upDown; // empty: no up-down
    };

    // The edit takes text of any length: a value too long for the item is
    // refused when written, never cut short as it is typed or pasted.
    CheckedValueRow(const Names& names, int minimum, int maximum, const QString& initialText, QWidget* parent);

    QCheckBox* CheckBox() const { return checkBox_; }
    QLineEdit* Edit() const { return edit_; }
    UpDown* UpDownButtons() const { return upDown_; }

    bool Checked() const;
    // Whether the technician ticked any row of a page.
    static bool AnyChecked(std::span<CheckedValueRow* const> rows);
    QString Text() const;
    // Sets the text as typing would (ticking or unticking the row).
    void SetText(const QString& text);
    void SetChecked(bool checked);

private:
    void EditChange();

    QCheckBox* checkBox_;
    QLineEdit* edit_;
    UpDown* upDown_ = nullptr;
};
