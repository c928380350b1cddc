/*
 * Builds the check-pattern pages on the raster writer: each page opens a job, queues captions,
 * fixed-width fields and test patterns, ends with a form feed and returns the job's result. The
 * field helpers pad or cut text to exact widths with zero bytes; the counter field alone pads with
 * a zero byte and then spaces. PrintFile streams a prepared file through the raster's direct send,
 * and the A4 page starts with it.
 */
#include "checkpattern.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <utility>

#include "printing/printerstatus.h"
#include "printing/printfilebuilder.h"
#include "printing/testpatterns.h"

TPCheckPattern::TPCheckPattern(TPRaster& raster, PrintFileFolders printFiles)
    : raster_(raster)
    , printFiles_(std::move(printFiles))
{
}

ResultCode TPCheckPattern::PrintHeadCheck()
{
    TestPatterns patterns(raster_);
    TPRaster::Job job(raster_);
    patterns.PrintHorizontalAlignment();
    patterns.PrintRetsukanzure();
    patterns.PrintUniDPattern();
    raster_.FormFeed();
    return job.Result();
}

std::string TPCheckPattern::CounterField(std::string_view digits)
{
    // "123" becomes "123\0" then "123\0 "; "12345" becomes "12345\0" and the final resize cuts the
    // zero byte, leaving "12345".
    std::string field(digits);
    field += '\0';
    field.resize(std::max(field.size(), COUNTER_FIELD_WIDTH), ' ');
    field.resize(COUNTER_FIELD_WIDTH);
    return field;
}

std::string TPCheckPattern::NumberField(int value)
{
    // 7 gives "7" and three zero bytes, 12345 is cut to "1234", and -5 gives "-5" and two zero
    // bytes.
    return ExactField(std::to_string(value), NUMBER_FIELD_WIDTH);
}

std::string TPCheckPattern::DestinationField(std::uint8_t destination)
{
    // Every name is seven characters, matching DESTINATION_FIELD_WIDTH.
    switch (destination) {
    case 0:
        return "World  ";
    case 1:
        return "Japan  ";
    case 2:
        return "ZAM/ZKR";
    default:
        return "unknown";
    }
}

std::string TPCheckPattern::ExactField(std::string_view text, std::size_t width)
{
    // substr clamps to the text, so shorter text is kept whole and zero-filled: ("ab", 4) gives
    // "ab\0\0".
    std::string field(text.substr(0, width));
    field.resize(width, '\0');
    return field;
}

ResultCode TPCheckPattern::PrintA3PlusCheckPage(const FieldReader& readFields, PrinterStatus& status)
{
    A3PlusPageFields fields;
    // The reads come before the job opens, so a failed read returns before anything is queued for
    // the page.
    if (const ResultCode rc = readFields(fields); rc != RC_OK)
        return rc;

    TPRaster::Job job(raster_);
    TestPatterns patterns(raster_);
    raster_.AddCaption("Waste Ink Pad counter value = ");
    raster_.AddText(CounterField(fields.wasteInkCounter));
    raster_.NewLines(2);
    raster_.AddCaption("Beta pattern(BK-C-M/G-LC-LM/Y)");
    raster_.NewLines(1);
    patterns.PrintBetaPattern();
    raster_.AddCaption("Dot check pattern(BK-C-M/G-LC-LM/Y)");
    raster_.NewLines(1);
    patterns.PrintDotCheckPattern();
    patterns.PrintHeadAngularPattern();
    for (const BidDotType dotType : {DOT_VSD1, DOT_VSD2, DOT_VSD2D, DOT_VSD4})
        patterns.PrintBidCheckBlock(dotType);
    patterns.PrintInclinedCarriagePattern();
    raster_.NewLines(1);
    raster_.AddCaption("Head ID = ");
    raster_.AddText(ExactField(fields.headId, HEAD_ID_FIELD_WIDTH));
    raster_.NewLines(2);
    raster_.AddCaption("USB ID = ");
    raster_.AddText(ExactField(fields.usbId, USB_ID_FIELD_WIDTH));
    raster_.NewLines(2);
    raster_.AddCaption("IEEE1394 ID = ");
    raster_.AddText(ExactField(fields.ieee1394Id, IEEE1394_ID_FIELD_WIDTH));
    raster_.NewLines(2);
    raster_.AddCaption("PF Measurement ES3 Data = ");
    raster_.AddText(NumberField(fields.pfMeasurementEs3));
    raster_.NewLines(1);
    raster_.AddCaption("PF Measurement ES5 Data = ");
    raster_.AddText(NumberField(fields.pfMeasurementEs5));
    raster_.NewLines(2);
    raster_.AddCaption("Market Destination is ");
    raster_.AddText(DestinationField(fields.destination));
    raster_.NewLines(2);

    // The status is read only after the fixed part is queued. Ink levels are added only when the
    // raster has not failed and the decode marked them valid.
    job.Run([&] { return status.ReadPrinterStatus(); });
    if (!raster_.Failed() && status.Record().InkValidFlag() != 0)
        PrintInkLevels(status.Record());
    raster_.FormFeed();
    return job.Result();
}

void TPCheckPattern::PrintInkLevels(const PrinterStatusRecord& record)
{
    using Ink = PrinterStatusRecord::Ink;
    // Only Yellow ends its line, so the levels print as four then three. The labels' leading
    // spaces set the gaps, and the last row has no new line before the form feed.
    static constexpr struct {
        std::string_view label;
        Ink ink;
        bool newLineAfter;
    } LEVELS[] = {
        {"Black = ", Ink::Black, false},
        {"   Cyan = ", Ink::Cyan, false},
        {"         Magenta = ", Ink::Magenta, false},
        {"         Yellow = ", Ink::Yellow, true},
        {"              Light Cyan = ", Ink::LightCyan, false},
        {"   Light Magenta = ", Ink::LightMagenta, false},
        {"   Gray = ", Ink::Gray, false},
    };
    for (const auto& level : LEVELS) {
        raster_.AddCaption(level.label);
        // Each level is a four-byte number field followed by a percent sign.
        raster_.AddText(NumberField(record.InkLevel(level.ink)));
        raster_.AddText("%");
        if (level.newLineAfter)
            raster_.NewLines(1);
    }
}

ResultCode TPCheckPattern::PrintA4CheckPage(SeededRandom& random, const Repaint& repaint, const Step& beforePFCheck)
{
    TPRaster::Job job(raster_);
    job.Run([&] { return PrintFile(PrintFileBuilder::CLIP_FILE, repaint); });
    raster_.NewLines(2);
    if (beforePFCheck) {
        // Factory commands go straight to the link: what is written goes first.
        raster_.SendBuffer();
        job.Run(beforePFCheck);
    }
    TestPatterns(raster_).PrintPFCheckPattern(random);
    raster_.FormFeed();
    return job.Result();
}

ResultCode TPCheckPattern::PrintFile(std::string_view name, const Repaint& repaint)
{
    const std::optional<std::filesystem::path> path = printFiles_.Find(name);
    if (!path)
        return RC_FILE_OPEN_ERROR;
    // Closed when it goes out of scope, whichever way the send ends.
    std::ifstream file{*path, std::ios::binary};
    if (!file.is_open())
        return RC_FILE_OPEN_ERROR;
    // The block holds 1024 bytes but each read asks for FILE_READ_SIZE, so one send is at most
    // 1000 bytes.
    std::array<std::uint8_t, FILE_BLOCK_SIZE> block{};
    for (;;) {
        file.read(reinterpret_cast<char*>(block.data()), FILE_READ_SIZE);
        const auto count = static_cast<std::size_t>(file.gcount());
        // A zero-count read ends the loop; it comes when the file is empty or its size is a
        // multiple of the read size.
        if (count == 0)
            break;
        // A refused send ends the file at once with its code.
        if (const ResultCode rc = raster_.SendDirect({block.data(), count}, repaint); rc != RC_OK)
            return rc;
        // A short read means end of file; its bytes are already sent, so no further read is
        // needed.
        if (count < FILE_READ_SIZE)
            break;
    }
    return RC_OK;
}
