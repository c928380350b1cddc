/*
 * Reads and writes the four PW sensor correction bytes and prints the pattern they are judged
 * from. Items gives each item's EEPROM address and allowed range. WritePwValue checks that range
 * before a single byte write. WritePwValues runs the ticked items in WRITE_ORDER, stops writing at
 * the first failure and otherwise ends with FactoryCommand50. PrintPwPattern sends a fixed
 * sequence of carriage and factory commands through one raster job, interleaved with the test
 * pattern's printing.
 */
#include "pwadjust.h"

#include "printing/factory.h"
#include "printing/pwpatterntext.h"
#include "printing/raster.h"
#include "printing/remotecomm.h"
#include "printing/testpatterns.h"
#include "procedures/decimaltext.h"
#include "records/eepromaccess.h"

namespace {

// Sensor and carriage settings of the pattern; the printer gives them their
// meaning, the program only sends them in this order.
constexpr std::uint8_t SENSOR_ON = 0;
constexpr std::uint8_t SENSOR_OFF = 255;
constexpr std::uint8_t C5_MODE = 24;
constexpr std::int16_t C5_PATTERN = 2100;
constexpr std::int16_t C5_READY = 250;
constexpr std::uint8_t MOVE_MODE = 4;
constexpr std::int16_t BAND_POSITION = 660;
constexpr std::int16_t LEFT_MARK_POSITION = 59;
constexpr std::int16_t RIGHT_MARK_POSITION = 2300;
constexpr std::uint8_t SERIAL_TABLE = 1;

// The order "Input" writes the ticked sides in: right, left, bottom, top.
constexpr TPPWAdjust::PwItem WRITE_ORDER[] = {TPPWAdjust::HMXU, TPPWAdjust::HMXD, TPPWAdjust::HMYD, TPPWAdjust::HMYU};

} // namespace

const std::array<TPPWAdjust::Item, TPPWAdjust::ITEMS>& TPPWAdjust::Items()
{
    // HMXU and HMXD take -8 to 24; HMYU and HMYD take -16 to 16. These are the ranges ResultWords
    // names for details 1 and 2 and for details 3 and 4.
    static constexpr std::array<Item, ITEMS> items = {{
        {0x5C, -8, 24},
        {0x5E, -8, 24},
        {0x5D, -16, 16},
        {0x5F, -16, 16},
    }};
    return items;
}

TPPWAdjust::TPPWAdjust(EepromAccess& eeprom, TPFactory& factory, TPRaster& raster, TPRemoteComm& remote)
    : eeprom_(eeprom)
    , factory_(factory)
    , raster_(raster)
    , remote_(remote)
{
}

ResultCode TPPWAdjust::WritePwValue(int item, int value)
{
    // item is used as the index without a check, so callers pass 0 to ITEMS - 1.
    const Item& it = Items()[static_cast<std::size_t>(item)];
    if (value < it.minimum || value > it.maximum) {
        // The detail is one-based, so an out-of-range HMYU (item 2) sets 3.
        PwSensorDetail = static_cast<std::int16_t>(item + 1);
        return RC_PW_RANGE_ERROR;
    }
    // Negative values are stored in two's complement: -8 & 0xFF stores 0xF8. ReadPwValue's int8_t
    // cast turns 0xF8 back into -8.
    return eeprom_.EepromByteWrite(it.address, static_cast<std::uint8_t>(value & 0xFF));
}

ResultCode TPPWAdjust::ReadPwValue(int item, std::string& text)
{
    std::uint8_t byte = 0;
    if (const ResultCode rc = eeprom_.EepromByteRead(Items()[static_cast<std::size_t>(item)].address, byte);
        rc != RC_OK)
        return rc;
    text = std::to_string(static_cast<std::int8_t>(byte));
    return RC_OK;
}

ResultCode TPPWAdjust::WritePwValues(std::span<const CheckedValue, ITEMS> values, RowWriteProgress* progress)
{
    RowWriteProgress unused;
    // Without a caller's progress the record goes to a local. Either way it starts empty.
    RowWriteProgress& done = progress != nullptr ? *progress : unused;
    done = {};
    ResultCode rc = RC_OK;
    for (const PwItem item : WRITE_ORDER) {
        const auto index = static_cast<std::size_t>(item);
        const CheckedValue& value = values[index];
        // Unticked items appear neither as stored nor as skipped.
        if (!value.checked)
            continue;
        // After a failed write, each later ticked item is only listed as skipped, so failed stays
        // on the first failure.
        if (rc != RC_OK) {
            done.skipped.push_back(index);
            continue;
        }
        // A text that is no integer becomes NOT_A_NUMBER (50), which is outside both ranges. For
        // HMXD this sets detail 2 and returns RC_PW_RANGE_ERROR.
        rc = WritePwValue(item, DecimalOr(value.text, NOT_A_NUMBER));
        if (rc == RC_OK)
            done.stored.push_back(index);
        else
            done.failed = index;
    }
    // Command 0x50 is sent only when every ticked write succeeded, and also when nothing was
    // ticked.
    if (rc != RC_OK)
        return rc;
    // The printer takes up the new values.
    return factory_.FactoryCommand50();
}

ResultCode TPPWAdjust::ReadPwValues(std::array<std::string, ITEMS>& texts)
{
    for (int item = 0; item < ITEMS; ++item) {
        if (const ResultCode rc = ReadPwValue(item, texts[static_cast<std::size_t>(item)]); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TPPWAdjust::PrintPwPattern()
{
    TPRaster& r = raster_;
    TestPatterns patterns(r);
    TPRaster::Job job(r);
    remote_.RemoteSendSN(SERIAL_TABLE);
    // Sensor setting SENSOR_ON here and SENSOR_OFF before the form feed bracket the whole pattern.
    job.Run([&] { return factory_.FactoryCommandD1(SENSOR_ON); });
    r.NewLines(1);
    r.SendBuffer();
    job.Run([&] { return factory_.FactoryCommandC5(C5_MODE, 1, C5_PATTERN); });
    job.Run([&] { return factory_.FactoryCommandC5(C5_MODE, 0, C5_READY); });
    job.Run([&] { return factory_.FactoryCRMove(MOVE_MODE, BAND_POSITION, 0); });
    job.Run([&] { return factory_.FactoryCommandF1(0, 1000, 599, 0); });
    patterns.PrintPwBand();
    patterns.PrintPwUpperScale();
    // On each line the carriage goes to the left mark position and side 1 is printed, then to the
    // right mark position for side 0, and then the line's end follows.
    for (int line = 1; line <= PwPatternText::LINES; ++line) {
        job.Run([&] { return factory_.FactoryCRMove(MOVE_MODE, LEFT_MARK_POSITION, 0); });
        job.Run([&] { return factory_.FactoryCommandF2(1); });
        patterns.PrintPwMark(line, 1);
        job.Run([&] { return factory_.FactoryCRMove(MOVE_MODE, RIGHT_MARK_POSITION, 0); });
        job.Run([&] { return factory_.FactoryCommandF2(0); });
        patterns.PrintPwMark(line, 0);
        patterns.PrintPwLineEnd(line);
    }
    patterns.PrintPwLowerScale();
    job.Run([&] { return factory_.FactoryCRMove(MOVE_MODE, BAND_POSITION, 0); });
    job.Run([&] { return factory_.FactoryCommandF1(0, 5000, 33, 1); });
    patterns.PrintPwBand();
    job.Run([&] { return factory_.FactoryCommandD1(SENSOR_OFF); });
    r.FormFeed();
    // Every printer command above went through job.Run, and the function's result is whatever the
    // job reports here.
    return job.Result();
}
