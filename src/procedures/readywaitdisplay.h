#pragma once

#include <cstdint>

// What the ready wait shows of itself: the main window's busy texts and its
// repaint between polls. The wait decides what is sent and when it ends.
class ReadyWaitDisplay {
public:
    virtual ~ReadyWaitDisplay() = default;
    // The printer answered that it is busy, printing or cleaning.
    virtual void Waiting(std::uint8_t printerState) = 0;
    // Once a pass that did not end the wait, before its initialise command.
    virtual void Repaint() = 0;
    // Asked after each repaint: false gives up the wait with
    // RC_COMM_TIMEOUT before anything more is sent. The window never gives
    // up; the service tool does after its time limit.
    virtual bool KeepWaiting() { return true; }
};
