#pragma once

#include <cstdint>

// The IEEE1394 ID.
class TPIEEE1394 {
public:
    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t Ieee1394IdDetail = 0;
};
