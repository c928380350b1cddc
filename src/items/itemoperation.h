#pragma once

#include <QString>

#include <functional>

#include "items/messagekinds.h"
#include "link/resultcode.h"

class ItemContext;

// The shape every item's button handler shares: the busy text (after the
// ready wait), the printer work, the completion text, and the result
// handler for the first failure. The work itself is one UI-free procedure;
// what the panel shows of its result comes before or after the done text.
struct ItemOperation {
    enum class Busy {
        Checked, // MSG_BUSY_CHECKED: the ready wait first, any failure is returned
        Tolerant, // the EEPROM items: a printer error shows the text without the wait
        None, // the work goes on from an earlier operation's message
    };
    enum class Done {
        Checked, // MSG_DONE_CHECKED: the quiet ready wait first
        Plain, // MSG_DONE
        None, // the panel says itself how it went
    };

    Busy busy = Busy::Checked;
    QString busyText{};
    // The printer work; none leaves only the messages.
    std::function<ResultCode()> operation{};
    // Runs once the work has succeeded, before the done text and its wait.
    std::function<void()> shown{};
    Done done = Done::Checked;
    QString doneText{};
    // Runs after the result handler when the work itself failed (not the
    // busy or done message), once the window is enabled again.
    std::function<void()> operationFailed{};
};

// Runs the operation as every handler does: busy message, work, done
// message, stopping at the first failure, which goes to HandleResultCode.
// Returns RC_OK or the failure, already handled.
ResultCode RunItemOperation(ItemContext& context, const ItemOperation& operation);
