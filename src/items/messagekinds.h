#pragma once

// First argument of PutStatusMessage: how a text reaches the message area.
enum MessageKind : int {
    MSG_INFO = 1,
    MSG_DONE_CHECKED = 2,
    MSG_BUSY_CHECKED = 3,
    MSG_ERROR = 4,
    MSG_APPEND = 5,
    MSG_LINE = 6,
    MSG_DONE = 18,
    MSG_BUSY = 19,
};

// Which items may be chosen, after the last contact with the printer.
enum ItemAvailability : int {
    AVAIL_ALL = 1,
    AVAIL_PRINTER_ERROR = 2,
    AVAIL_LINK_LOST = 3,
};
