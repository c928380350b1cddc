/*
 * Reads and resets the printer's service counters in its EEPROM and restores the delivery setting.
 * Multi-byte counters are read as byte runs and assembled little-endian by Little. The delivery
 * reset walks a fixed table of address runs, one byte write each, then hands over to MarketSetting
 * for the remaining market bytes. Every method stops at the first failing access and returns its
 * code.
 */
#include "maintenance.h"

#include <array>
#include <span>

#include "records/eepromaccess.h"
#include "records/marketsetting.h"

namespace {

// One run of bytes of the delivery setting.
struct DeliveryRun {
    // first and last bound an inclusive run, and every byte in it gets value.
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t value;
};

// Order as the printer's delivery setting is written; the market setting
// follows. 0x2D, 0x3B and 0x3D-0x3E are left alone.
constexpr std::array<DeliveryRun, 15> DELIVERY = {{
    {0x02, 0x02, 0x10},
    {0x03, 0x03, 0x01},
    {0x04, 0x0F, 0},
    {0x14, 0x17, 0},
    {0x1C, 0x1F, 0},
    {0x10, 0x13, 0},
    {0x18, 0x1B, 0},
    {0x20, 0x2C, 0},
    {0x2E, 0x3A, 0},
    {0x3C, 0x3C, 0},
    {0x3F, 0x3F, 0},
    {0x78, 0x7F, 0},
    {0xA0, 0xA6, 0},
    {0xBB, 0xBB, 0},
    {0xD9, 0xD9, 0},
}};

// Builds the value from the last byte down, so {0x10, 0x27} gives 0x2710 = 10000. Every call here
// passes at most four bytes, which fit the 32-bit result.
std::uint32_t Little(std::span<const std::uint8_t> bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

} // namespace

TPMaintenance::TPMaintenance(EepromAccess& eeprom, MarketSetting& marketSetting)
    : eeprom_(eeprom)
    , marketSetting_(marketSetting)
{
}

ResultCode TPMaintenance::ReadWasteInkCounter(std::string& text)
{
    std::array<std::uint8_t, 2> counter{};
    if (const ResultCode rc = eeprom_.ReadBytes(WASTE_INK_COUNTER, counter); rc != RC_OK)
        return rc;
    // text is changed only after a successful read.
    text = std::to_string(Little(counter));
    return RC_OK;
}

ResultCode TPMaintenance::ResetWasteInkCounter()
{
    static constexpr std::array<std::uint8_t, 2> zero{};
    return eeprom_.WriteBytes(WASTE_INK_COUNTER, zero);
}

ResultCode TPMaintenance::ReadPrinterInformation(PrinterInformation& info)
{
    std::array<std::uint8_t, 8> totals{};
    std::array<std::uint8_t, 13> cleaning{};
    std::array<std::uint8_t, 2> cut{};
    if (const ResultCode rc = eeprom_.ReadBytes(0x78, totals); rc != RC_OK)
        return rc;
    if (const ResultCode rc = eeprom_.ReadBytes(0x2E, cleaning); rc != RC_OK)
        return rc;
    if (const ResultCode rc = eeprom_.ReadBytes(0x6E, cut); rc != RC_OK)
        return rc;
    // All three reads finish before info is touched, so a failed read leaves it as it was.
    // word(at) takes the pair at offset at, so offset 4 covers 0x32-0x33.
    const std::span<const std::uint8_t> c(cleaning);
    const auto word = [&](std::size_t at) { return static_cast<std::uint16_t>(Little(c.subspan(at, 2))); };
    info.totalPrintPage = Little(std::span<const std::uint8_t>(totals).first(4));
    info.totalPrintPass = Little(std::span<const std::uint8_t>(totals).last(4));
    info.cl1 = word(0);
    info.cl2 = word(2);
    info.cl3cl4 = word(4);
    info.timerCl = word(6);
    info.exchangeCl = word(8);
    info.replaceCl = word(10);
    info.initialInkCharge = cleaning[12];
    info.cutCount = static_cast<std::uint16_t>(Little(cut));
    return RC_OK;
}

ResultCode TPMaintenance::ResetToDeliverySetting(ModelCode model)
{
    for (const DeliveryRun& run : DELIVERY) {
        // The int counter keeps the <= test from wrapping as an 8-bit address would. A failed
        // write leaves the earlier bytes written and the market setting unwritten.
        for (int address = run.first; address <= run.last; ++address) {
            if (const ResultCode rc = eeprom_.EepromByteWrite(static_cast<std::uint8_t>(address), run.value);
                rc != RC_OK)
                return rc;
        }
    }
    // 0x49, 0x6A, 0x6B, 0xA7 and 0xE0 (with the name field of the second
    // model): exactly the market write.
    return marketSetting_.WriteMarketSetting(model);
}
