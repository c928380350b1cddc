#include <fstream>

#include "fuzzcheck.h"
#include "fuzztargets.h"
#include "records/backupfiles.h"
#include "records/eepromaccess.h"
#include "records/eepromcopy.h"
#include "virtualclock.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

namespace {

// HOME in the scratch folder, so the backup is looked for there.
const std::filesystem::path& BackupHome()
{
    static const std::filesystem::path home = [] {
        const std::filesystem::path folder = FuzzScratchFolder() / "home";
        std::filesystem::create_directories(folder);
        ::setenv("HOME", folder.c_str(), 1);
        return folder;
    }();
    return home;
}

} // namespace

// Any file where the EEPROM backup should be: a restore takes exactly 101
// bytes and writes them where they came from; anything else is refused as
// unreadable before the EEPROM is touched.
int FuzzBackupFile(const std::uint8_t* data, std::size_t size)
{
    BackupHome();
    VirtualClock clock;
    VirtualPrinter printer(clock, size % 2 == 0 ? MODEL_LINE_4100 : MODEL_LINE_4200);
    VirtualPrinterLink link(printer);
    std::uint8_t flag = 0;
    FUZZ_CHECK(link.PortOpenByOsSw(VirtualPrinterLink::USB_PORT) == RC_OK);
    FUZZ_CHECK(link.D4Negotiation(&flag) == RC_OK);
    EepromAccess eeprom(link);
    PosixBackupFiles files;
    TPEEPROMCopy copy(eeprom, files);

    const std::filesystem::path path = copy.BackupPath();
    std::filesystem::create_directories(path.parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(out.good());
    }
    const VirtualPrinter::Eeprom before = printer.EepromImage();
    const ResultCode rc = copy.RestoreEeprom(printer.Model());
    if (size != TPEEPROMCopy::COPY_SIZE) {
        FUZZ_CHECK(rc == RC_EEPROM_COPY_ERROR && copy.EepromCopyDetail == TPEEPROMCopy::DETAIL_CANNOT_READ);
        FUZZ_CHECK(printer.EepromImage() == before);
        return 0;
    }
    FUZZ_CHECK(rc == RC_OK);
    // The market setting written after the copy leaves the copied addresses alone.
    const auto& list = TPEEPROMCopy::EepromCopyList();
    for (std::size_t i = 0; i < list.size(); ++i)
        FUZZ_CHECK(printer.ReadEeprom(list[i]) == data[i]);
    return 0;
}
