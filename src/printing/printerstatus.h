#pragma once

#include <cstdint>

#include "link/devicelink.h"
#include "link/printerstatusrecord.h"

// The program's one status record and the read that fills it. The record
// starts zeroed and keeps its contents between reads; a failed read leaves
// it as the previous read left it.
class PrinterStatus {
public:
    explicit PrinterStatus(DeviceLink& link);

    // One InquireStatus; on success the ink levels are decoded.
    ResultCode ReadPrinterStatus();
    // One InquireStatus into the same record, ink levels left as they were:
    // the ready wait reads only the state.
    ResultCode InquireState();

    const PrinterStatusRecord& Record() const { return record_; }
    std::uint8_t PrinterState() const { return record_.PrinterState(); }
    std::uint8_t PrinterErrorCode() const { return record_.PrinterErrorCode(); }

    // Fills the valid flag and the seven levels from the ink text words.
    // A marker word keeps the ink's previous level and clears the flag.
    static void DecodeInkLevels(PrinterStatusRecord& record);

private:
    DeviceLink& link_;
    PrinterStatusRecord record_;
};
