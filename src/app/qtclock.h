#pragma once

#include "platform/clock.h"

// The program's clock: a Sleep keeps the windows painted while it waits,
// but takes no user input (the window is disabled during a wait anyway).
class QtClock final : public Clock {
public:
    std::int64_t NowMs() const override;
    void Sleep(int ms) override;
    LocalDateTime LocalNow() const override;
};
