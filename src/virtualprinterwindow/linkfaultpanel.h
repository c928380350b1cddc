#pragma once

#include <QGroupBox>

class FaultInjector;
class QComboBox;
class QLabel;
class QSpinBox;

// Makes chosen device-link calls fail, so a technician in training sees how
// the program reports a lost cable, a timeout or a refused transfer that the
// front panel alone cannot provoke.
class LinkFaultPanel final : public QGroupBox {
    Q_OBJECT

public:
    explicit LinkFaultPanel(FaultInjector& faults, QWidget* parent = nullptr);

    void FailNextCall();
    void FailEveryCall();
    void ClearFaults();
    // Says so once every fault has fired.
    void Refresh();

private:
    void Armed(const QString& what);

    FaultInjector& faults_;
    QComboBox* operation_;
    QComboBox* code_;
    QSpinBox* detail_;
    QLabel* state_;
};
