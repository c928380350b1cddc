/*
 * Puts an earlier EEPROM image back and reports what took. Restore reads the whole EEPROM and
 * writes only the addresses whose bytes differ from the copy. It then reads everything again and
 * lists the addresses that still differ. ReadAll serves both reads and reports each byte to the
 * optional progress callback under the phase it is given.
 */
#include "snapshotrestore.h"

SnapshotRestore::SnapshotRestore(EepromAccess& eeprom)
    : eeprom_(eeprom)
{
}

ResultCode SnapshotRestore::ReadAll(Image& image, Phase phase, const Progress& progress)
{
    constexpr int total = static_cast<int>(std::tuple_size_v<Image>);
    for (int address = 0; address < total; ++address) {
        if (const ResultCode rc =
                eeprom_.EepromByteRead(static_cast<std::uint8_t>(address), image[static_cast<std::size_t>(address)]);
            rc != RC_OK)
            return rc;
        if (progress)
            progress(phase, address + 1, total);
    }
    return RC_OK;
}

ResultCode SnapshotRestore::Restore(const Image& copy, const Progress& progress, Outcome& outcome)
{
    outcome = {};
    Image now{};
    if (const ResultCode rc = ReadAll(now, Phase::Reading, progress); rc != RC_OK)
        return rc;
    std::vector<std::uint8_t> differing;
    for (std::size_t address = 0; address < copy.size(); ++address) {
        if (now[address] != copy[address])
            differing.push_back(static_cast<std::uint8_t>(address));
    }
    // Write progress counts only differing bytes. With 3 differing it reports 1/3, 2/3 and 3/3,
    // and with none it reports no write progress.
    const int total = static_cast<int>(differing.size());
    for (int i = 0; i < total; ++i) {
        const std::uint8_t address = differing[static_cast<std::size_t>(i)];
        // A failed write returns at once, leaving outcome.written with the addresses already
        // written and notTaken empty.
        if (const ResultCode rc = eeprom_.EepromByteWrite(address, copy[address]); rc != RC_OK)
            return rc;
        outcome.written.push_back(address);
        if (progress)
            progress(Phase::Writing, i + 1, total);
    }
    Image back{};
    if (const ResultCode rc = ReadAll(back, Phase::Checking, progress); rc != RC_OK)
        return rc;
    // A byte the EEPROM did not keep shows up here even though its write returned RC_OK. The
    // result is still RC_OK, so callers must check notTaken.
    for (std::size_t address = 0; address < copy.size(); ++address) {
        if (back[address] != copy[address])
            outcome.notTaken.push_back(static_cast<std::uint8_t>(address));
    }
    return RC_OK;
}
