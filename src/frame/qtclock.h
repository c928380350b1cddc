#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/clock.h"

// The program's clock: a Sleep keeps the windows painted while it waits,
// but takes no user input (the window is disabled during a wait anyway),
// except in the one window kept open, where the virtual printer's buttons
// are pressed while the program waits for them.
class QtClock final : public Clock {
public:
    std::int64_t NowMs() const override;
    void Sleep(int ms) override;
    LocalDateTime LocalNow() const override;

    void KeepInputOpenFor(QWidget* window) { open_ = window; }

private:
    QPointer<QWidget> open_;
};
