#pragma once

#include <cstdint>

#include "platform/clock.h"

// A printer's clock that moves on by a fixed step each time it is read, so
// a printer busy for a while is busy for the same number of status reads
// wherever it runs: in the stand-in library under the link host and in the
// program, and a trace through the host can equal the one in process.
class SteppingClock final : public Clock {
public:
    static constexpr int STEP_MS = 250;

    std::int64_t NowMs() const override
    {
        now_ += STEP_MS;
        return now_;
    }
    void Sleep(int ms) override { now_ += ms; }
    LocalDateTime LocalNow() const override { return {}; }

private:
    mutable std::int64_t now_ = 0;
};
