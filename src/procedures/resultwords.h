#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/printerstatusrecord.h"
#include "link/resultcode.h"

class ProgramRecords;

// The technician's words for every failure a procedure returns, shared by
// the window's result handler and the service tool, so both say the same.
class ResultWords {
public:
    // One line of a failure's message: an error line starts the message,
    // the others follow it. focus names the edit the window puts the
    // keyboard on before showing the line (empty: none).
    struct Line {
        bool error = false;
        std::string text;
        std::string focus;
    };
    // What becomes of the items after the failure.
    enum class After {
        Nothing,
        PrinterError, // only the items usable on a printer error
        LinkLost, // none until the link is back
    };
    struct Words {
        std::vector<Line> lines;
        After after = After::Nothing;
    };

    // The words for a failure code, with its family's detail from the
    // records. A link failure asks the port or channel library for its
    // detail first, as the window's result handler always has.
    static Words ForResult(ResultCode code, ProgramRecords& records);
    // The printer error texts of one error value, as "Get Status" shows them too.
    static std::vector<Line> ForPrinterError(int errorCode);
    // Each family's words by its detail; none for a detail without words.
    static std::vector<Line> ForHeadIdDetail(int detail);
    static std::vector<Line> ForBidValueDetail(int detail);
    static std::vector<Line> ForPwSensorDetail(int detail);
    static std::vector<Line> ForPixelShiftDetail(int detail);
    static std::vector<Line> ForIeee1394IdDetail(int detail);
    static std::vector<Line> ForUsbIdDetail(int detail);
    static std::vector<Line> ForEepromCopyDetail(int detail);
    // What the ready wait shows while the printer is busy, printing or cleaning.
    static const char* WaitingText(std::uint8_t printerState);
    // What "Get Status" says of the printer's state: none for the error
    // state (its printer error words say it) or a state it does not know.
    static std::optional<Line> ForPrinterState(std::uint8_t printerState);

    // The ink levels as "Get Status" lists them under INK_HEADING: each
    // label, then the level and "%"; a label that starts a line starts a
    // new one (two lines, of four inks and of three).
    struct InkLabel {
        const char* label;
        const char* key; // its name in the service tool's JSON
        std::size_t ink;
        bool startsLine;
    };
    static constexpr char INK_HEADING[] = "Ink remaining amount;";
    static constexpr InkLabel INK_LABELS[] = {
        {" Black: ", "black", PrinterStatusRecord::Black, true},
        {", Gray: ", "gray", PrinterStatusRecord::Gray, false},
        {", Cyan: ", "cyan", PrinterStatusRecord::Cyan, false},
        {", Magenta: ", "magenta", PrinterStatusRecord::Magenta, false},
        {" Yellow: ", "yellow", PrinterStatusRecord::Yellow, true},
        {", Light Cyan: ", "lightCyan", PrinterStatusRecord::LightCyan, false},
        {", Light Magenta: ", "lightMagenta", PrinterStatusRecord::LightMagenta, false},
    };

    static constexpr char WAITING_LINE[] = "Please wait..";
    static constexpr char LINK_LOST_TEXT[] = "Restart the printer and click the [Get Status] button.";
};
