#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

// A captioned list of radio rows, any of which may be disabled, that can
// also show no choice at all.
class RadioGroup final : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& name, const QString& caption, const QStringList& rows, QWidget* parent = nullptr);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    QRadioButton* Row(int row) const;
    int ItemIndex() const;
    // -1 clears the choice.
    void SetItemIndex(int row);
    void SetRowEnabled(int row, bool enabled);
    bool RowEnabled(int row) const;

signals:
    // The technician chose a row (a click or the keyboard), not a change made
    // by the program.
    void Clicked(int row);

private:
    QButtonGroup* buttons_;
    std::vector<QRadioButton*> rows_;
};
