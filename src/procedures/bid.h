#pragma once

#include <cstdint>

// The Bi-D adjustment values.
class TPBid {
public:
    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t BidValueDetail = 0;
};
