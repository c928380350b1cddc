#pragma once

#include <functional>
#include <string>

#include "link/resultcode.h"

// One piece of printer work as the window's item handlers run it: the
// ready wait and busy text, the work, the completion wait and text. The
// kinds are the window's own (ItemOperation), so the tool sends what the
// window sends, in the same order.
struct ServiceOperation {
    enum class Busy {
        Checked, // the ready wait first; any failure ends the operation
        Tolerant, // the EEPROM items: a printer error lets the work go on
        None, // the work goes on from an earlier operation
    };
    enum class Done {
        Checked, // the quiet ready wait before the completion text
        Plain, // the completion text at once
        None, // the command says itself how it went
    };

    Busy busy = Busy::Checked;
    std::string busyText{};
    std::function<ResultCode()> operation{};
    Done done = Done::Checked;
    std::string doneText{};
};
