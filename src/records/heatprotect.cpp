/*
 * Registers the carriage motor drive dispersion byte, either as a fixed default or from
 * measurements. The measuring path prepares the carriage, then runs five warm-up round trips. It
 * then takes three drives of each of two kinds through Measure, summing each kind's raw results
 * into its own 16-bit total. DispersionValue reduces the two totals to one signed byte, which is
 * written to the dispersion address. Any failed step returns its code at once, so the byte is
 * written only after all six measurements have been read.
 */
#include "records/heatprotect.h"

#include "printing/factory.h"
#include "records/eepromaccess.h"

namespace {

constexpr std::uint8_t PREPARE_MODE = 20;
constexpr std::int16_t START_POSITION = 97;
constexpr std::int16_t FAR_POSITION = 1097;
constexpr std::uint8_t DRIVE_MODE = 1;
constexpr int WARM_UP_ROUNDS = 5;
constexpr int DRIVES_PER_KIND = 3;
constexpr std::uint8_t FIRST_KIND = 4;
constexpr std::uint8_t SECOND_KIND = 3;
constexpr std::int16_t MEASURE_DISTANCE = 1097;

} // namespace

TPHeatProtect::TPHeatProtect(EepromAccess& eeprom, TPFactory& factory)
    : eeprom_(eeprom)
    , factory_(factory)
{
}

ResultCode TPHeatProtect::WriteDefaultCRMotorDispersion()
{
    return eeprom_.EepromByteWrite(DISPERSION_ADDRESS, DEFAULT_DISPERSION);
}

std::int8_t TPHeatProtect::DispersionValue(std::uint16_t a, std::uint16_t b)
{
    // Integer division truncates toward zero, as the value needs.
    const int u = (711 + int{a} - int{b}) / 3;
    // Worked: a = 300 and b = 1200 give u = -189 / 3 = -63 and v = -2016 / 10 + 75 = -201 + 75 =
    // -126, so the result is -63. Any u above 50 clamps v to 235, and any u below -70 clamps it to
    // -149.
    int v = (u * 32) / 10 + 75;
    if (u > 50)
        v = 235;
    if (u < -70)
        v = -149;
    // Halving also truncates toward zero, so the clamped ends come out as 117 and -74.
    return static_cast<std::int8_t>(v / 2);
}

ResultCode TPHeatProtect::Measure(std::uint8_t kind, std::uint16_t& sum, const ReadyWait& waitReady)
{
    if (const ResultCode rc = factory_.FactoryCommandCF(kind, 0, MEASURE_DISTANCE); rc != RC_OK)
        return rc;
    if (const ResultCode rc = waitReady(); rc != RC_OK)
        return rc;
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    if (const ResultCode rc = eeprom_.EepromByteRead(MEASUREMENT_ADDRESS, low); rc != RC_OK)
        return rc;
    if (const ResultCode rc = eeprom_.EepromByteRead(static_cast<std::uint8_t>(MEASUREMENT_ADDRESS + 1), high);
        rc != RC_OK)
        return rc;
    if (const ResultCode rc = factory_.FactoryCRMove(DRIVE_MODE, START_POSITION, 0); rc != RC_OK)
        return rc;
    // The two bytes are taken little-endian. The cast wraps the running total modulo 65536, and
    // sum is left unchanged when any earlier step in this drive fails.
    sum = static_cast<std::uint16_t>(sum + (high * 256 + low));
    return RC_OK;
}

ResultCode TPHeatProtect::MeasureCRMotorDispersion(const ReadyWait& waitReady)
{
    if (const ResultCode rc = factory_.PrepareCarriage(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = factory_.FactoryCRMove(PREPARE_MODE, START_POSITION, 0); rc != RC_OK)
        return rc;
    for (int round = 0; round < WARM_UP_ROUNDS; ++round) {
        if (const ResultCode rc = factory_.FactoryCRMove(DRIVE_MODE, FAR_POSITION, 0); rc != RC_OK)
            return rc;
        if (const ResultCode rc = factory_.FactoryCRMove(DRIVE_MODE, START_POSITION, 0); rc != RC_OK)
            return rc;
    }

    // Each kind begins on a ready printer.
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    if (const ResultCode rc = waitReady(); rc != RC_OK)
        return rc;
    for (int drive = 0; drive < DRIVES_PER_KIND; ++drive) {
        if (const ResultCode rc = Measure(FIRST_KIND, a, waitReady); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = waitReady(); rc != RC_OK)
        return rc;
    for (int drive = 0; drive < DRIVES_PER_KIND; ++drive) {
        if (const ResultCode rc = Measure(SECOND_KIND, b, waitReady); rc != RC_OK)
            return rc;
    }

    const std::int8_t value = DispersionValue(a, b);
    // The signed value is stored as its two's-complement byte, so -63 is written as 0xC1.
    if (const ResultCode rc = eeprom_.EepromByteWrite(DISPERSION_ADDRESS, static_cast<std::uint8_t>(value));
        rc != RC_OK)
        return rc;
    if (const ResultCode rc = factory_.FactoryCommand50(); rc != RC_OK)
        return rc;
    return factory_.FactoryCRHome();
}
