#pragma once

#include <cstdint>
#include <functional>

#include "link/resultcode.h"

class EepromAccess;
class TPFactory;

// The CR motor drive dispersion: one signed byte at 0xAC that tells the
// printer how its carriage motor drive deviates. Either a fixed default is
// registered, or the printer drives the carriage, measures, and the value
// is reduced from its measurements.
class TPHeatProtect {
public:
    static constexpr std::uint8_t DISPERSION_ADDRESS = 0xAC;
    static constexpr std::uint8_t DEFAULT_DISPERSION = 0x42;
    // Where the printer leaves each raw measurement, low byte first.
    static constexpr std::uint8_t MEASUREMENT_ADDRESS = 0x6C;

    // Waits until the printer reports ready; anything but RC_OK ends the
    // measurement with that code.
    using ReadyWait = std::function<ResultCode()>;

    TPHeatProtect(EepromAccess& eeprom, TPFactory& factory);

    ResultCode WriteDefaultCRMotorDispersion();
    // The carriage warm-up, three measurement drives of each kind summed
    // into A and B, the value written to 0xAC, then command 0x50 and home.
    // Nothing is written unless all six measurements were read.
    ResultCode MeasureCRMotorDispersion(const ReadyWait& waitReady);

    // The stored value of the two sums, each taken as an unsigned 16-bit
    // number: (711 + A - B) / 3, scaled and clamped, halved toward zero.
    static std::int8_t DispersionValue(std::uint16_t a, std::uint16_t b);

private:
    // One drive of the given kind, its result read, and the carriage back
    // at its start; the result is added to sum modulo 65536.
    ResultCode Measure(std::uint8_t kind, std::uint16_t& sum, const ReadyWait& waitReady);

    EepromAccess& eeprom_;
    TPFactory& factory_;
};
