#include "records/eepromcopy.h"

#include <utility>
#include <vector>

#include "link/modelnames.h"
#include "records/backupfiles.h"
#include "records/eepromaccess.h"
#include "records/marketsetting.h"

namespace {

constexpr std::uint8_t BANK_BASES[] = {0x00, 0x40, 0x80, 0xC0};
constexpr std::uint8_t SIGNATURE[] = {0x5A, 0x0F};

constexpr char FOLDER[] = "Adjustment Program";
constexpr char SUB_FOLDER[] = "QX-7300TK";
constexpr char FILE_NAME[] = "bkupdata.eep";
// Beside the backup, so that the final rename stays on one file system.
constexpr char PART_NAME[] = "bkupdata.eep.tmp";

using Write = std::pair<std::uint8_t, std::uint8_t>;

// Everything a restore writes, in its order: the copied bytes, the bytes
// the board needs after a copy, and the market setting of the model
// (without 0x6A and 0x6B, which the copy leaves alone).
std::vector<Write> RestoreWrites(const TPEEPROMCopy::CopyBytes& bytes, ModelCode model)
{
    std::vector<Write> writes;
    const auto& list = TPEEPROMCopy::EepromCopyList();
    for (std::size_t i = 0; i < list.size(); ++i)
        writes.emplace_back(list[i], bytes[i]);
    writes.emplace_back(0x48, 0);
    writes.emplace_back(0x49, 1);
    writes.emplace_back(0xA7, 0x98);
    if (model == MODEL_LINE_4100) {
        writes.emplace_back(0xE0, 0);
        return writes;
    }
    writes.emplace_back(0xE0, 2);
    std::uint8_t address = MarketSetting::MODEL_NAME_ADDRESS;
    for (const char c : EEPROM_MODEL_NAME)
        writes.emplace_back(address++, static_cast<std::uint8_t>(c));
    writes.emplace_back(address, 0);
    return writes;
}

} // namespace

const std::array<std::uint8_t, TPEEPROMCopy::COPY_SIZE>& TPEEPROMCopy::EepromCopyList()
{
    static const std::array<std::uint8_t, COPY_SIZE> list = [] {
        // Inclusive address ranges in file order.
        constexpr std::pair<std::uint8_t, std::uint8_t> ranges[] = {
            {0x20, 0x25}, {0x2E, 0x3A}, {0x50, 0x55}, {0x5C, 0x69}, {0x6E, 0x6F},
            {0x77, 0x7F}, {0x82, 0x9C}, {0xAC, 0xAC}, {0xC2, 0xD8},
        };
        std::array<std::uint8_t, COPY_SIZE> addresses{};
        std::size_t at = 0;
        for (const auto& [first, last] : ranges) {
            for (int address = first; address <= last; ++address)
                addresses.at(at++) = static_cast<std::uint8_t>(address);
        }
        return addresses;
    }();
    return list;
}

TPEEPROMCopy::TPEEPROMCopy(EepromAccess& eeprom, BackupFiles& files)
    : eeprom_(eeprom)
    , files_(files)
{
}

std::filesystem::path TPEEPROMCopy::BackupPath() const
{
    return files_.HomeFolder() / FOLDER / SUB_FOLDER / FILE_NAME;
}

ResultCode TPEEPROMCopy::Fail(std::int16_t detail)
{
    EepromCopyDetail = detail;
    return RC_EEPROM_COPY_ERROR;
}

ResultCode TPEEPROMCopy::CheckBankSignatures()
{
    for (const std::uint8_t base : BANK_BASES) {
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        if (const ResultCode rc = eeprom_.EepromByteRead(base, first); rc != RC_OK)
            return rc;
        if (const ResultCode rc = eeprom_.EepromByteRead(static_cast<std::uint8_t>(base + 1), second); rc != RC_OK)
            return rc;
        if (first != SIGNATURE[0] || second != SIGNATURE[1])
            return Fail(DETAIL_BAD_SIGNATURE);
    }
    return RC_OK;
}

ResultCode TPEEPROMCopy::BackupEeprom()
{
    if (const ResultCode rc = CheckBankSignatures(); rc != RC_OK)
        return rc;
    CopyBytes bytes{};
    const auto& list = EepromCopyList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (const ResultCode rc = eeprom_.EepromByteRead(list[i], bytes[i]); rc != RC_OK)
            return rc;
    }
    return WriteFile(bytes);
}

ResultCode TPEEPROMCopy::WriteFile(const CopyBytes& bytes)
{
    const std::filesystem::path path = BackupPath();
    files_.CreateFolder(path.parent_path().parent_path());
    files_.CreateFolder(path.parent_path());

    // The previous backup may be the only copy of a customer's adjustments:
    // it stays untouched until the new one is whole on the disk.
    const std::filesystem::path part = path.parent_path() / PART_NAME;
    std::unique_ptr<BackupFiles::Writer> writer = files_.Create(part);
    if (!writer)
        return RC_FILE_OPEN_ERROR;
    bool written = true;
    for (const std::uint8_t byte : bytes) {
        if (!writer->Put(byte)) {
            written = false;
            break;
        }
    }
    written = written && writer->Sync();
    written = writer->Close() && written;
    writer.reset();
    if (!written || !files_.Replace(part, path)) {
        files_.Remove(part);
        return Fail(DETAIL_CANNOT_CREATE);
    }
    return RC_OK;
}

ResultCode TPEEPROMCopy::ReadFile(CopyBytes& bytes)
{
    std::unique_ptr<BackupFiles::Reader> reader = files_.Open(BackupPath());
    if (!reader)
        return Fail(DETAIL_CANNOT_READ);
    for (std::uint8_t& byte : bytes) {
        const std::optional<std::uint8_t> next = reader->Get();
        if (!next)
            return Fail(DETAIL_CANNOT_READ);
        byte = *next;
    }
    // A longer file is not a backup of ours.
    if (reader->Get())
        return Fail(DETAIL_CANNOT_READ);
    return RC_OK;
}

ResultCode TPEEPROMCopy::RestoreEeprom(ModelCode model)
{
    CopyBytes bytes{};
    if (const ResultCode rc = ReadFile(bytes); rc != RC_OK)
        return rc;
    const std::vector<Write> writes = RestoreWrites(bytes, model);
    for (const auto& [address, value] : writes) {
        if (const ResultCode rc = eeprom_.EepromByteWrite(address, value); rc != RC_OK)
            return rc;
    }
    // As a programmer verifies a chip after writing it: a board that did
    // not keep a byte must not pass for restored.
    for (const auto& [address, value] : writes) {
        std::uint8_t stored = 0;
        if (const ResultCode rc = eeprom_.EepromByteRead(address, stored); rc != RC_OK)
            return rc;
        if (stored != value)
            return Fail(DETAIL_NOT_VERIFIED);
    }
    return RC_OK;
}
