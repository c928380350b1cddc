#pragma once

#include "platform/clock.h"

// The virtual printer's time in the service tool: nobody works its front
// panel while the tool runs, so a wait only moves its time on, and a
// cleaning of a minute ends at once. The date is the PC's.
class SimulatedClock final : public Clock {
public:
    std::int64_t NowMs() const override { return nowMs_; }
    void Sleep(int ms) override { nowMs_ += ms; }
    void Repainted() override { nowMs_ += REPAINT_MS; }
    LocalDateTime LocalNow() const override;

private:
    // What one pass of a retry loop that does not sleep stands for.
    static constexpr int REPAINT_MS = 16;
    std::int64_t nowMs_ = 0;
};
