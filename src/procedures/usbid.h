#pragma once

#include <cstdint>

// The USB ID: serial number and date stamp.
class TPUsbId {
public:
    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t UsbIdDetail = 0;
};
