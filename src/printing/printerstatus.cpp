#include "printerstatus.h"

#include "link/hexascii.h"

namespace {

// Words the printer puts where an ink has no level ("IC", "AN", "ER", "EW"
// in memory order).
bool IsMarkerWord(std::uint16_t word)
{
    return word == 0x4349 || word == 0x4E41 || word == 0x5245 || word == 0x5745;
}

std::int16_t LevelOf(std::uint16_t word)
{
    // Two capital hex digits, the first in the high byte.
    const auto level = HexAscii::PairValue(static_cast<char>(word >> 8), static_cast<char>(word & 0xFF),
                                           HexAscii::Letters::CapitalsOnly);
    if (!level || *level > 100)
        return -1;
    return static_cast<std::int16_t>(*level);
}

} // namespace

PrinterStatus::PrinterStatus(DeviceLink& link)
    : link_(link)
{
}

ResultCode PrinterStatus::InquireState()
{
    // Read into a copy: a failed inquiry leaves the record as it was.
    PrinterStatusRecord record = record_;
    std::uint8_t flag = 0;
    const ResultCode rc = link_.InquireStatus(&record, &flag);
    if (rc == RC_OK)
        record_ = record;
    return rc;
}

ResultCode PrinterStatus::ReadPrinterStatus()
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

void PrinterStatus::DecodeInkLevels(PrinterStatusRecord& record)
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
