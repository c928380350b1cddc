#pragma once

#include <cstdint>

// Backup of the EEPROM to a file and its restore into a new main board.
class TPEEPROMCopy {
public:
    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t EepromCopyDetail = 0;
};
