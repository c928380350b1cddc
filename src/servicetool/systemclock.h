#pragma once

#include "platform/clock.h"

// The PC's own clock: a real printer takes its own time.
class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override;
    void Sleep(int ms) override;
    LocalDateTime LocalNow() const override;
    // The PC's local date and time, for any clock of the tool.
    static LocalDateTime PcLocalNow();
};
