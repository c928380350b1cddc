#include <algorithm>
#include <fstream>

#include "fuzzcheck.h"
#include "fuzztargets.h"
#include "virtualclock.h"
#include "virtualprinter/eepromfile.h"
#include "virtualprinter/virtualprinter.h"

// Any file where the EEPROM image should be: exactly 256 bytes load as
// they are, anything else is no image and says why; a printer starts from
// a loaded image unchanged.
int FuzzEepromFile(const std::uint8_t* data, std::size_t size)
{
    const std::string path = (FuzzScratchFolder() / "virtual-printer.eep").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(out.good());
    }
    const EepromFile::LoadResult loaded = EepromFile(path).Load();
    if (size != EepromFile::Image{}.size()) {
        FUZZ_CHECK(loaded.outcome == EepromFile::LoadResult::Outcome::Invalid);
        FUZZ_CHECK(!loaded.reason.empty());
        return 0;
    }
    FUZZ_CHECK(loaded.outcome == EepromFile::LoadResult::Outcome::Loaded);
    FUZZ_CHECK(std::equal(loaded.image.begin(), loaded.image.end(), data));
    VirtualClock clock;
    const VirtualPrinter printer(clock, data[0] % 2 == 0 ? MODEL_LINE_4100 : MODEL_LINE_4200, path);
    FUZZ_CHECK(printer.EepromStartNote().empty());
    FUZZ_CHECK(std::equal(printer.EepromImage().begin(), printer.EepromImage().end(), data));
    const PrinterStatusRecord status = printer.Status();
    FUZZ_CHECK(status.PrinterState() == PRINTER_STATE_READY);
    return 0;
}
