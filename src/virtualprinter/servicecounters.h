#pragma once

#include <array>
#include <cstdint>

class PrintedPage;

// What a printer counts in its own EEPROM as it works: every sheet and the
// passes of the carriage it took, the cuts of roll paper, head cleanings
// and ink charges, and the ink they send to the waste ink pad. Counters stop at their largest value.
class ServiceCounters {
public:
    using Eeprom = std::array<std::uint8_t, 256>;

    static constexpr std::uint8_t WASTE_INK = 0x20;
    static constexpr std::uint8_t CL1 = 0x2E;
    static constexpr std::uint8_t INITIAL_INK_CHARGE = 0x3A;
    static constexpr std::uint8_t CUT_COUNT = 0x6E;
    static constexpr std::uint8_t TOTAL_PAGES = 0x78;
    static constexpr std::uint8_t TOTAL_PASSES = 0x7C;
    // Waste ink pad points per operation: an ink charge uses about three
    // and a half times the ink of a cleaning.
    static constexpr unsigned CLEANING_WASTE_POINTS = 170;
    static constexpr unsigned INK_CHARGE_WASTE_POINTS = 600;

    // After the cleaning command of that kind (head cleaning or ink charge).
    static Eeprom AfterCleaning(Eeprom eeprom, std::uint8_t kind);
    // After a sheet has left the printer.
    static Eeprom AfterPage(Eeprom eeprom, const PrintedPage& page);
    // Carriage passes of a sheet: bands side by side on one line share a
    // pass; moving the paper or going back to the left starts another.
    static std::uint32_t Passes(const PrintedPage& page);
};
