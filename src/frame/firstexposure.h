#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a step once a window is first on screen, so that what comes second
// (the virtual printer's window) does not hold up what the technician sees
// first.
class FirstExposure final : public QObject {
    Q_OBJECT

public:
    static void Then(QWidget& window, std::function<void()> step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FirstExposure(std::function<void()> step);

    std::function<void()> step_;
};
