#pragma once

#include <cstdint>

// The print head's 25-character ID record.
class TPHeadID {
public:
    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t HeadIdDetail = 0;
};
