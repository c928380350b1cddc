#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "link/resultcode.h"
#include "printing/printfilefolders.h"
#include "printing/raster.h"

class SeededRandom;
class PrinterStatusRecord;
class PrinterStatus;

// What the A3+ check page prints of the printer's records, all read before
// the first byte of the page is sent.
struct A3PlusPageFields {
    std::string wasteInkCounter; // decimal digits
    std::string headId; // 25 characters
    std::string usbId; // 18 characters
    std::string ieee1394Id; // 10 hex digits
    std::uint8_t destination = 0;
    std::uint8_t pfMeasurementEs3 = 0;
    std::uint8_t pfMeasurementEs5 = 0;
};

// The check pattern prints: the head check print of the head ID item, the
// A4 check page, and the prepared print files sent as they are.
class TPCheckPattern {
public:
    // A print file goes to the printer in reads of this many bytes, one send each.
    static constexpr std::size_t FILE_READ_SIZE = 1000;
    static constexpr std::size_t FILE_BLOCK_SIZE = 1024;

    // Repaints the main window between two tries of a refused send.
    using Repaint = std::function<void()>;
    // A step of the page that reaches past the job writer.
    using Step = std::function<ResultCode()>;

    static constexpr std::size_t COUNTER_FIELD_WIDTH = 5;
    static constexpr std::size_t HEAD_ID_FIELD_WIDTH = 25;
    static constexpr std::size_t USB_ID_FIELD_WIDTH = 18;
    static constexpr std::size_t IEEE1394_ID_FIELD_WIDTH = 10;
    static constexpr std::size_t NUMBER_FIELD_WIDTH = 4;
    static constexpr std::size_t DESTINATION_FIELD_WIDTH = 7;

    // Reads the records the A3+ page prints; the first failing read's code.
    using FieldReader = std::function<ResultCode(A3PlusPageFields&)>;

    // The print files are looked for in `printFiles`.
    explicit TPCheckPattern(TPRaster& raster, PrintFileFolders printFiles = {});

    // The counter's digits, a zero byte, spaces up to the width, cut to it:
    // a five-digit count leaves no room for the zero byte.
    static std::string CounterField(std::string_view digits);
    // Decimal, zero bytes up to the width, cut to it.
    static std::string NumberField(int value);
    // The destination byte's 7-character name; any other value "unknown".
    static std::string DestinationField(std::uint8_t destination);
    // Text at an exact width: zero bytes after it, or cut.
    static std::string ExactField(std::string_view text, std::size_t width);

    // Reads the fields (nothing is sent when one fails), then the page: the
    // counter, every test pattern, the IDs, the PF measurements and the
    // destination, then the ink levels when one status read marks them
    // valid, and a form feed.
    ResultCode PrintA3PlusCheckPage(const FieldReader& readFields, PrinterStatus& status);
    // Horizontal alignment, nozzle row alignment and Uni-D, then a form feed.
    ResultCode PrintHeadCheck();
    // "clip.prn" (the PW sensor check marks), two new lines, the PF check
    // pattern and a form feed, on one sheet. `beforePFCheck`, when given,
    // runs after the new lines have gone out and before the PF check block:
    // the panel puts the stored PF value in force there.
    ResultCode PrintA4CheckPage(SeededRandom& random, const Repaint& repaint, const Step& beforePFCheck = {});
    // Sends the named file, from the first of the print file folders that
    // holds it, unchanged, past the job writer's buffer (whose pending bytes the caller sends first). While the
    // printer cannot take a read it retries as the job writer does, but
    // repaints instead of waiting. RC_FILE_OPEN_ERROR when no folder holds
    // it or it cannot be opened; the file is closed again on every path.
    ResultCode PrintFile(std::string_view name, const Repaint& repaint);

private:
    void PrintInkLevels(const PrinterStatusRecord& record);

    TPRaster& raster_;
    PrintFileFolders printFiles_;
};
