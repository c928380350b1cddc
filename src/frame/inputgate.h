#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it lives, user input (mouse, keys, wheel, touch) reaches only one
// window and what it owns; input for every other window is dropped. The
// program's waits use it so the virtual printer's window stays in the
// technician's hand, as a real printer's buttons do, while the program's
// own windows take nothing.
class InputGate final : public QObject {
    Q_OBJECT

public:
    explicit InputGate(QWidget* open);
    ~InputGate() override;
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> open_;
};
