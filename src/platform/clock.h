#pragma once

#include <cstdint>

// Local date and time as the PC's clock gives it.
struct LocalDateTime {
    int year = 2000;
    int month = 1; // 1-12
    int day = 1; // 1-31
    int hour = 0; // 0-23
    int minute = 0;
    int second = 0;
};

// Time as the program sees it. The program's clock really waits (repainting
// the window meanwhile); the tests' clock is virtual, so a one-second poll
// costs nothing and the virtual printer advances with it.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale; only differences mean anything.
    virtual std::int64_t NowMs() const = 0;
    virtual void Sleep(int ms) = 0;
    // The windows have just been repainted between two tries that do not
    // wait (the print file's retry). The repaint took its own time on the
    // program's clock; virtual time moves on here, so such a loop reaches a
    // printer that takes data again as time passes.
    virtual void Repainted() { }
    virtual LocalDateTime LocalNow() const = 0;
};
