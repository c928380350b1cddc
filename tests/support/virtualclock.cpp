/*
 * Virtual time moves forward only; the hook and the sleep count still see zero or negative sleeps.
 */
#include "virtualclock.h"

void VirtualClock::Sleep(int ms)
{
    if (onSleep_)
        onSleep_(ms);
    if (ms > 0) {
        sleptMs_ += ms;
        Advance(ms);
    }
    ++sleepCount_;
}

void VirtualClock::Repainted()
{
    ++repaintCount_;
    Advance(REPAINT_MS);
}

void VirtualClock::Advance(std::int64_t ms)
{
    if (ms > 0)
        nowMs_ += ms;
}
