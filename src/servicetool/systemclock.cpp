/*
 * Real time for a real printer. NowMs reads the steady clock, Sleep blocks the calling thread, and
 * LocalNow reads the PC's local calendar time.
 */
#include "systemclock.h"

#include <chrono>
#include <ctime>
#include <thread>

std::int64_t SystemClock::NowMs() const
{
    using namespace std::chrono;
    // The steady clock does not jump when the PC's time is set, so differences between two NowMs
    // values stay true; only such differences mean anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

LocalDateTime SystemClock::LocalNow() const
{
    return PcLocalNow();
}

LocalDateTime SystemClock::PcLocalNow()
{
    const std::time_t now = std::time(nullptr);
    // localtime_s and localtime_r fill a caller's struct rather than shared static storage; the
    // platform decides which one is available.
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900 and tm_mon counts from 0, so both are shifted to give the calendar
    // year and month 1-12.
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec};
}
