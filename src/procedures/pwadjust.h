#pragma once

#include <cstdint>

// The PW sensor adjustment values.
class TPPWAdjust {
public:
    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t PwSensorDetail = 0;
};
