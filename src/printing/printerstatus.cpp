#include "printerstatus.h"

namespace {

// Words the printer puts where an ink has no level ("IC", "AN", "ER", "EW"
// in memory order).
bool IsMarkerWord(std::uint16_t word)
{
    return word == 0x4349 || word == 0x4E41 || word == 0x5245 || word == 0x5745;
}

// Upper-case hexadecimal digits only; -1 for anything else.
int DigitValue(std::uint8_t ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

std::int16_t LevelOf(std::uint16_t word)
{
    const int high = DigitValue(static_cast<std::uint8_t>(word >> 8));
    const int low = DigitValue(static_cast<std::uint8_t>(word & 0xFF));
    if (high < 0 || low < 0)
        return -1;
    const int level = high * 16 + low;
    return static_cast<std::int16_t>(level > 100 ? -1 : level);
}

} // namespace

TPPrinterStatus::TPPrinterStatus(DeviceLink& link)
    : link_(link)
{
}

ResultCode TPPrinterStatus::InquireState()
{
    // Read into a copy: a failed inquiry leaves the record as it was.
    PrinterStatusRecord record = record_;
    std::uint8_t flag = 0;
    const ResultCode rc = link_.InquireStatus(&record, &flag);
    if (rc == RC_OK)
        record_ = record;
    return rc;
}

ResultCode TPPrinterStatus::ReadPrinterStatus()
{
    // Read into a copy so a failing link cannot leave a half-written record.
    PrinterStatusRecord fresh = record_;
    std::uint8_t flag = 0;
    const ResultCode rc = link_.InquireStatus(&fresh, &flag);
    if (rc != RC_OK)
        return rc;
    record_ = fresh;
    DecodeInkLevels(record_);
    return RC_OK;
}

void TPPrinterStatus::DecodeInkLevels(PrinterStatusRecord& record)
{
    record.SetInkValidFlag(1);
    for (std::size_t ink = 0; ink < PrinterStatusRecord::INK_COUNT; ++ink) {
        const std::uint16_t word = record.InkTextWord(ink);
        if (IsMarkerWord(word)) {
            record.SetInkValidFlag(0);
            continue;
        }
        record.SetInkLevel(ink, LevelOf(word));
    }
}
