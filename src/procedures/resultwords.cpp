/*
 * Turns a procedure's result code into the lines the technician sees, and into what then becomes
 * of the window's items. ForResult picks the words for each code. For the families that carry a
 * detail, it reads that detail from the matching record object in ProgramRecords and passes it to
 * that family's function. Each family function maps the detail to an error line, sometimes
 * followed by lines saying what to do next. The printer-state functions give the texts shown
 * during the ready wait and by Get Status.
 */
#include "resultwords.h"

#include <iterator>

#include "link/printerstatusrecord.h"
#include "procedures/programrecords.h"

namespace {

using Line = ResultWords::Line;

const char* const COMMUNICATION_ERROR = COMMUNICATION_ERROR_TEXT;
const char* const CLEAR_AND_GET_STATUS = "Clear the error and click the [Get Status] button.";

// An error line may name an edit for the window to focus; a following line never does.
Line ErrorLine(std::string text, std::string focus = {})
{
    return {.error = true, .text = std::move(text), .focus = std::move(focus)};
}

Line NextLine(std::string text)
{
    return {.error = false, .text = std::move(text), .focus = {}};
}

} // namespace

ResultWords::Words ResultWords::ForResult(ResultCode code, ProgramRecords& records)
{
    Words words;
    switch (code) {
    case RC_PORT_IO_ERROR: {
        const std::int16_t detail = records.connection.IoErrorDetail();
        // Only these five detail values get the short text; any other detail gets
        // COMMUNICATION_ERROR. In both cases the link counts as lost.
        const bool known = detail == -105 || detail == -104 || detail == -103 || detail == -82 || detail == -81;
        words.lines = {ErrorLine(known ? "Communication error." : COMMUNICATION_ERROR)};
        words.after = After::LinkLost;
        break;
    }
    case RC_LINK_ERROR:
    case RC_COMM_TIMEOUT:
        words.lines = {ErrorLine(COMMUNICATION_ERROR)};
        words.after = After::LinkLost;
        break;
    case RC_NO_RESPONSE:
        words.lines = {ErrorLine(COMMUNICATION_ERROR),
                       NextLine("Check the I/F cable connection and power of printer.")};
        words.after = After::LinkLost;
        break;
    case RC_D4_ERROR:
        // The D4 detail is fetched from the connection, but the words do not depend on it and
        // match the other link failures.
        records.connection.FetchD4ErrorDetail();
        words.lines = {ErrorLine(COMMUNICATION_ERROR)};
        words.after = After::LinkLost;
        break;
    case RC_FILE_OPEN_ERROR:
        words.lines = {ErrorLine("Cannot file open.")};
        break;
    case RC_PRINTER_ERROR:
        // The printer's error value comes from the status record held by records.status.
        // After::PrinterError leaves only the items usable on a printer error.
        words.lines = ForPrinterError(records.status.Record().PrinterErrorCode());
        words.after = After::PrinterError;
        break;
    case RC_HEAD_ID_ERROR:
        words.lines = ForHeadIdDetail(records.headId.HeadIdDetail);
        break;
    case RC_BID_VALUE_ERROR:
        words.lines = ForBidValueDetail(records.bid.BidValueDetail);
        break;
    case RC_PW_RANGE_ERROR:
        words.lines = ForPwSensorDetail(records.pwAdjust.PwSensorDetail);
        break;
    case RC_PIXEL_SHIFT_RANGE_ERROR:
        words.lines = ForPixelShiftDetail(records.colorShiftAdjust.PixelShiftDetail);
        break;
    case RC_IEEE1394_ID_ERROR:
        words.lines = ForIeee1394IdDetail(records.ieee1394.Ieee1394IdDetail);
        break;
    case RC_USB_ID_ERROR:
        words.lines = ForUsbIdDetail(records.usbId.UsbIdDetail);
        break;
    case RC_EEPROM_COPY_ERROR:
        words.lines = ForEepromCopyDetail(records.eepromCopy.EepromCopyDetail);
        break;
    case RC_DLL_MISSING:
        words.lines = {ErrorLine("Cannot found the DLL files.")};
        break;
    case RC_OUT_OF_MEMORY:
        words.lines = {ErrorLine("There is not enough free memory to run this program."),
                       NextLine("Quit one or more programs, and then try again.")};
        break;
    // Any other code, RC_OK included, gives no lines and After::Nothing.
    default:
        break;
    }
    return words;
}

std::vector<Line> ResultWords::ForPrinterError(int errorCode)
{
    struct Row {
        int code;
        const char* text;
        bool clear;
    };
    // A code without a row, such as 2 or 8, gives no lines. Rows with clear set add the line
    // asking to clear the error and click Get Status.
    static constexpr Row rows[] = {
        {0, "Fatal error.", false},
        {1, "Communication error.", false},
        {3, "Release lever position error.", true},
        {4, "Paper jam error.", true},
        {5, "Ink out error.", true},
        {6, "Paper out error.", true},
        {7, "Paper gap error.", true},
        {16, "Maintenance error.", false},
        {17, "Tear off mode selected.", true},
        {18, "Double feed error.", true},
        {28, "Cutter position error.", true},
        {29, "Cutter jam error.", true},
        {30, "Incompatible combination of ink cartridges installed.", true},
    };
    for (const Row& row : rows) {
        if (row.code != errorCode)
            continue;
        if (row.clear)
            return {ErrorLine(row.text), NextLine(CLEAR_AND_GET_STATUS)};
        return {ErrorLine(row.text)};
    }
    return {};
}

std::vector<Line> ResultWords::ForHeadIdDetail(int detail)
{
    // Details 16 to 26 name digit groups; for example, 18 means the second and third digits.
    // Details 19, 21, 23 and 25 have no words of their own and fall through.
    switch (detail) {
    case 16:
        return {ErrorLine("The number of digit is wrong.")};
    case 17:
        return {ErrorLine("First digit is wrong.")};
    case 18:
        return {ErrorLine("Second and third digit are wrong.")};
    case 20:
        return {ErrorLine("Fourth and fifth digit are wrong.")};
    case 22:
        return {ErrorLine("Sixth and seventh digit are wrong.")};
    case 24:
        return {ErrorLine("Eighth and ninth digit are wrong.")};
    case 26:
        return {ErrorLine("Tenth digit is wrong.")};
    default:
        break;
    }
    // Always "th", also for 21, 22 and 23.
    if (detail >= 27 && detail <= 41)
        return {ErrorLine(std::to_string(detail - 16) + "th digit is wrong.")};
    return {};
}

std::vector<Line> ResultWords::ForBidValueDetail(int detail)
{
    struct Row {
        const char* edit;
        const char* name;
    };
    static constexpr Row rows[] = {
        {"BidVSD1BkInputEdit", "VSD1 Black"}, {"BidVSD2BkInputEdit", "VSD2 Black"},
        {"BidVSD4BkInputEdit", "VSD4 Black"}, {"BidVSD2DBkInputEdit", "VSD2' Black"},
        {"BidVSD1CLInputEdit", "VSD1 Color"}, {"BidVSD2CLInputEdit", "VSD2 Color"},
        {"BidVSD4CLInputEdit", "VSD4 Color"}, {"BidVSD2DCLInputEdit", "VSD2' Color"},
    };
    constexpr int rowCount = static_cast<int>(std::size(rows));
    // Details just above NOT_STORED_DETAIL mean the printer did not keep a written value. For
    // example, NOT_STORED_DETAIL + 3 maps to row 3, VSD4 Black, with the not-stored wording and
    // the line asking to read and write again. Plain details 1 to 8 mean a wrong value, and both
    // kinds focus that row's edit.
    const bool notStored = detail > TPBid::NOT_STORED_DETAIL && detail <= TPBid::NOT_STORED_DETAIL + rowCount;
    if (notStored)
        detail -= TPBid::NOT_STORED_DETAIL;
    if (detail < 1 || detail > rowCount)
        return {};
    const Row& row = rows[detail - 1];
    if (notStored)
        return {ErrorLine(std::string("The printer did not store the ") + row.name + " value.", row.edit),
                NextLine("Click the [Read] button, then write it again.")};
    return {ErrorLine(std::string(row.name) + " value is wrong.", row.edit)};
}

std::vector<Line> ResultWords::ForPwSensorDetail(int detail)
{
    static constexpr const char* edits[] = {"PWSensorHMXUEdit", "PWSensorHMXDEdit", "PWSensorHMYUEdit",
                                            "PWSensorHMYDEdit"};
    // The detail is TPPWAdjust's item + 1. Details 1 and 2 (HMXU, HMXD) get the -8 to 24 text, and
    // details 3 and 4 (HMYU, HMYD) get -16 to 16.
    if (detail < 1 || detail > 4)
        return {};
    return {ErrorLine(detail <= 2 ? "A range of input value is -8 to 24." : "A range of input value is -16 to 16.",
                      edits[detail - 1])};
}

std::vector<Line> ResultWords::ForPixelShiftDetail(int detail)
{
    if (detail < 1 || detail > 6)
        return {};
    // Detail 1 focuses ColorShiftAInputEdit and detail 6 focuses ColorShiftFInputEdit.
    const std::string edit = std::string("ColorShift") + static_cast<char>('A' + detail - 1) + "InputEdit";
    return {ErrorLine("A range of input value is -5 to 5.", edit)};
}

std::vector<Line> ResultWords::ForIeee1394IdDetail(int detail)
{
    // The cases follow TPIEEE1394's DETAIL_LENGTH, DETAIL_WRONG_ID and DETAIL_STORED_ID. Only the
    // two input errors focus the ID edit, because a bad stored ID has nothing to retype.
    switch (detail) {
    case 1:
        return {ErrorLine("The Number of digit is wrong.", "IEEE1394IDInputEdit")};
    case 2:
        return {ErrorLine("The IEEE 1394 ID is wrong.", "IEEE1394IDInputEdit")};
    case 3:
        return {ErrorLine("The read ID is invalid.")};
    default:
        return {};
    }
}

std::vector<Line> ResultWords::ForUsbIdDetail(int detail)
{
    switch (detail) {
    case 1:
        return {ErrorLine("The Number of digit is wrong.")};
    case 2:
        return {ErrorLine("Parameter is only number & alphabet.")};
    case TPUsbId::DETAIL_CLOCK:
        return {ErrorLine("The PC clock is outside the years 1999 to 2034.")};
    case 16:
        return {ErrorLine("The USB ID is wrong.")};
    default:
        // The window shows an empty error for a detail it has no words for.
        return {ErrorLine({})};
    }
}

std::vector<Line> ResultWords::ForEepromCopyDetail(int detail)
{
    switch (detail) {
    case 1:
        return {ErrorLine("The read data is invalid. "), NextLine("Replace the main board with new one.")};
    case 2:
        return {ErrorLine("Cannot create file.")};
    case 3:
        return {ErrorLine("Cannot read data from file.")};
    case 4:
        return {ErrorLine("The written data could not be verified."),
                NextLine("Click the [EEPROM data restore] button again.")};
    default:
        return {};
    }
}

const char* ResultWords::WaitingText(std::uint8_t printerState)
{
    // Any state other than busy or printing reads as cleaning, so this only gives right words for
    // the three waiting states.
    return printerState == PRINTER_STATE_BUSY    ? "Printer is busy."
        : printerState == PRINTER_STATE_PRINTING ? "Printer is printing."
                                                 : "Printer is cleaning.";
}

std::optional<ResultWords::Line> ResultWords::ForPrinterState(std::uint8_t printerState)
{
    // Before initial ink charge is the only state shown as an error line. PRINTER_STATE_ERROR
    // reaches the default.
    switch (printerState) {
    case PRINTER_STATE_BUSY:
    case PRINTER_STATE_PRINTING:
    case PRINTER_STATE_CLEANING:
        return Line{.error = false, .text = WaitingText(printerState), .focus = {}};
    case PRINTER_STATE_READY:
        return Line{.error = false, .text = "Printer is ready.", .focus = {}};
    case PRINTER_STATE_BEFORE_INK_CHARGE:
        return Line{.error = true, .text = "Printer is before initial ink charge.", .focus = {}};
    default:
        return std::nullopt;
    }
}
