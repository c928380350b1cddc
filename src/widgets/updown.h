#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrows bound to an edit: each step takes the edit's number (or
// the last position when the text is no number), moves it by one within
// the range without wrapping, and writes it back. The arrow keys in the
// edit step too.
class UpDown final : public QWidget {
    Q_OBJECT

public:
    UpDown(const QString& name, QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    int Position() const { return position_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    void StepBy(int steps);

signals:
    // An arrow or arrow key has stepped the edit.
    void Stepped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    int position_ = 0;
};
