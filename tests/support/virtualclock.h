#pragma once

#include <functional>
#include <vector>

#include "platform/clock.h"

// Virtual time for tests and tools: Sleep only moves the time on.
class VirtualClock final : public Clock {
public:
    // What one repaint of the windows takes: about one screen frame.
    static constexpr int REPAINT_MS = 16;

    std::int64_t NowMs() const override { return nowMs_; }
    void Sleep(int ms) override;
    void Repainted() override;
    LocalDateTime LocalNow() const override { return local_; }

    void Advance(std::int64_t ms);
    void SetLocalNow(const LocalDateTime& local) { local_ = local; }

    // Total of every Sleep so far.
    std::int64_t SleptMs() const { return sleptMs_; }
    int SleepCount() const { return sleepCount_; }
    int RepaintCount() const { return repaintCount_; }

    // Runs on every Sleep before time moves on: a test's way to act "while
    // the program waits" (load paper, press a switch).
    void OnSleep(std::function<void(int ms)> hook) { onSleep_ = std::move(hook); }

private:
    std::int64_t nowMs_ = 0;
    std::int64_t sleptMs_ = 0;
    int sleepCount_ = 0;
    int repaintCount_ = 0;
    LocalDateTime local_{2026, 12, 12, 9, 0, 0};
    std::function<void(int)> onSleep_;
};
