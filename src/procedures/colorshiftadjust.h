#pragma once

#include <cstdint>

// The pixel shift adjustment values.
class TPColorShiftAdjust {
public:
    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t PixelShiftDetail = 0;
};
