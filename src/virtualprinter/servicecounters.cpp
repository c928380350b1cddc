/*
 * Updates the service counters a printer keeps in its EEPROM image, taking a copy of the image and
 * returning it changed. Counters are little-endian, 1 to 4 bytes wide, and saturate at their
 * largest value instead of wrapping.
 */
#include "servicecounters.h"

#include <limits>

#include "link/protocol.h"
#include "virtualprinter/printedpage.h"

namespace {

// Little-endian: the byte at address + bytes - 1 is the most significant, so 0x34 then 0x12 reads
// as 0x1234.
std::uint32_t Read(const ServiceCounters::Eeprom& eeprom, std::uint8_t address, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | eeprom[static_cast<std::size_t>(address + i)];
    return value;
}

// Adds to a little-endian counter of that many bytes, stopping at its top.
void Add(ServiceCounters::Eeprom& eeprom, std::uint8_t address, int bytes, std::uint64_t amount)
{
    // A 2-byte counter at 0xFFF0 plus 170 waste points would pass 0xFFFF, so it stops there.
    const std::uint64_t top = (std::uint64_t{1} << (8 * bytes)) - 1;
    std::uint64_t value = Read(eeprom, address, bytes) + amount;
    if (value > top)
        value = top;
    for (int i = 0; i < bytes; ++i)
        eeprom[static_cast<std::size_t>(address + i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

} // namespace

ServiceCounters::Eeprom ServiceCounters::AfterCleaning(Eeprom eeprom, std::uint8_t kind)
{
    // A cleaning kind other than these two leaves the image unchanged.
    if (kind == Protocol::CLEANING_HEAD) {
        Add(eeprom, CL1, 2, 1);
        Add(eeprom, WASTE_INK, 2, CLEANING_WASTE_POINTS);
    } else if (kind == Protocol::CLEANING_INK_CHARGE) {
        Add(eeprom, INITIAL_INK_CHARGE, 1, 1);
        Add(eeprom, WASTE_INK, 2, INK_CHARGE_WASTE_POINTS);
    }
    return eeprom;
}

ServiceCounters::Eeprom ServiceCounters::AfterPage(Eeprom eeprom, const PrintedPage& page)
{
    Add(eeprom, TOTAL_PAGES, 4, 1);
    Add(eeprom, TOTAL_PASSES, 4, Passes(page));
    if (page.Cut())
        Add(eeprom, CUT_COUNT, 2, 1);
    return eeprom;
}

std::uint32_t ServiceCounters::Passes(const PrintedPage& page)
{
    std::uint32_t passes = 0;
    const PrintedBand* last = nullptr;
    for (const PrintedBand& band : page.Bands()) {
        // Counted where the commands put the bands: how the ink lands makes no pass.
        const bool samePass = last != nullptr && band.commanded.y == last->commanded.y
            && band.commanded.x >= last->commanded.x + last->Width();
        // The pass count saturates rather than wrapping.
        if (!samePass && passes < std::numeric_limits<std::uint32_t>::max())
            ++passes;
        last = &band;
    }
    return passes;
}
