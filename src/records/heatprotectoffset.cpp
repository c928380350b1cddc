/*
 * Stores the CR motor drive dispersion byte: WriteDefaultCRMotorDispersion writes the fixed
 * default, and MeasureCRMotorDispersion derives it from the printer. Measuring prepares the
 * carriage, moves it to the start and runs five far-and-back warm-up rounds. It then does three
 * drives of kind 4 and three of kind 3, which Measure sums into a and b. The sums pass through
 * DispersionValue, the result is written, and command 0x50 and a home move end the run. The first
 * failing call's code is returned and the later steps are skipped.
 */
#include "heatprotectoffset.h"

#include "printing/factory.h"
#include "records/eepromaccess.h"

namespace {

constexpr std::uint8_t kPrepareMode = 20;
constexpr std::int16_t kStartPosition = 97;
constexpr std::int16_t kFarPosition = 1097;
constexpr std::uint8_t kDriveMode = 1;
constexpr int kWarmUpRounds = 5;
constexpr int kDrivesPerKind = 3;
constexpr std::uint8_t kFirstKind = 4;
constexpr std::uint8_t kSecondKind = 3;
constexpr std::int16_t kMeasureDistance = 1097;

} // namespace

TPHeatProtect::TPHeatProtect(TPEepromAccess& eeprom, TPFactory& factory)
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
    // Example: a = 0 and b = 711 give u = 0 and v = 75, stored as 37. A u of 51 or more forces v =
    // 235 (stored as 117), and a u of -71 or less forces v = -149 (stored as -74).
    int v = (u * 32) / 10 + 75;
    if (u > 50)
        v = 235;
    if (u < -70)
        v = -149;
    return static_cast<std::int8_t>(v / 2);
}

ResultCode TPHeatProtect::Measure(std::uint8_t kind, std::uint16_t& sum, const ReadyWait& waitReady)
{
    if (const ResultCode rc = factory_.FactoryCommandCF(kind, 0, kMeasureDistance); rc != RC_OK)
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
    if (const ResultCode rc = factory_.FactoryCRMove(kDriveMode, kStartPosition, 0); rc != RC_OK)
        return rc;
    // The bytes are combined in int, so low 0x34 and high 0x12 add 0x1234 = 4660. The cast back to
    // 16 bits wraps the running total.
    sum = static_cast<std::uint16_t>(sum + (high * 256 + low));
    return RC_OK;
}

ResultCode TPHeatProtect::MeasureCRMotorDispersion(const ReadyWait& waitReady)
{
    if (const ResultCode rc = factory_.PrepareCarriage(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = factory_.FactoryCRMove(kPrepareMode, kStartPosition, 0); rc != RC_OK)
        return rc;
    for (int round = 0; round < kWarmUpRounds; ++round) {
        if (const ResultCode rc = factory_.FactoryCRMove(kDriveMode, kFarPosition, 0); rc != RC_OK)
            return rc;
        if (const ResultCode rc = factory_.FactoryCRMove(kDriveMode, kStartPosition, 0); rc != RC_OK)
            return rc;
    }

    // Each kind begins on a ready printer.
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    // A waitReady failure before either kind ends the run with nothing written to the dispersion
    // address.
    if (const ResultCode rc = waitReady(); rc != RC_OK)
        return rc;
    for (int drive = 0; drive < kDrivesPerKind; ++drive) {
        if (const ResultCode rc = Measure(kFirstKind, a, waitReady); rc != RC_OK)
            return rc;
    }
    if (const ResultCode rc = waitReady(); rc != RC_OK)
        return rc;
    for (int drive = 0; drive < kDrivesPerKind; ++drive) {
        if (const ResultCode rc = Measure(kSecondKind, b, waitReady); rc != RC_OK)
            return rc;
    }

    const std::int8_t value = DispersionValue(a, b);
    if (const ResultCode rc = eeprom_.EepromByteWrite(DISPERSION_ADDRESS, static_cast<std::uint8_t>(value));
        rc != RC_OK)
        return rc;
    if (const ResultCode rc = factory_.FactoryCommand50(); rc != RC_OK)
        return rc;
    return factory_.FactoryCRHome();
}
