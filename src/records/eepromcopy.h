#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "link/linktypes.h"
#include "link/resultcode.h"

class BackupFiles;
class EepromAccess;

// Backup of the board-specific EEPROM bytes to a file, and their restore
// into a new main board followed by the market setting of the chosen
// model. The file is the only carrier between the two halves: the program
// may end in between, so a backup never destroys the previous file before
// the new one is complete.
class TPEEPROMCopy {
public:
    static constexpr std::size_t COPY_SIZE = 101;
    using CopyBytes = std::array<std::uint8_t, COPY_SIZE>;

    // Values of EepromCopyDetail.
    static constexpr std::int16_t DETAIL_BAD_SIGNATURE = 1;
    static constexpr std::int16_t DETAIL_CANNOT_CREATE = 2;
    static constexpr std::int16_t DETAIL_CANNOT_READ = 3;
    static constexpr std::int16_t DETAIL_NOT_VERIFIED = 4;

    // The copied addresses in file order: byte i of the file is the EEPROM
    // byte at EepromCopyList()[i].
    static const std::array<std::uint8_t, COPY_SIZE>& EepromCopyList();

    TPEEPROMCopy(EepromAccess& eeprom, BackupFiles& files);

    // The four bank signatures 0x5A 0x0F, quarter by quarter; the first
    // wrong pair ends the check with detail 1.
    ResultCode CheckBankSignatures();
    // Signatures, the 101 reads, then the file: written beside the old one
    // and put in its place only when complete and on disk.
    ResultCode BackupEeprom();
    // The file (exactly 101 bytes), the 101 writes, the market setting of
    // the model, then every written byte read back and compared.
    ResultCode RestoreEeprom(ModelCode model);

    // "Adjustment Program/QX-7300TK/bkupdata.eep" under the home folder.
    std::filesystem::path BackupPath() const;

    // Detail of the family's failure code, set just before the code is
    // returned and read only by the result dispatcher.
    std::int16_t EepromCopyDetail = 0;

private:
    ResultCode Fail(std::int16_t detail);
    ResultCode WriteFile(const CopyBytes& bytes);
    ResultCode ReadFile(CopyBytes& bytes);

    EepromAccess& eeprom_;
    BackupFiles& files_;
};
