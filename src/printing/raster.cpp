#include "raster.h"

#include <string>

#include "printing/testpatterns.h"

namespace {

std::uint8_t Low(unsigned value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::uint8_t High(unsigned value)
{
    return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

} // namespace

TPRaster::TPRaster(DeviceLink& link, TPPrinterStatus& status, DialogService& dialogs, Clock& clock,
                   FatalStop& fatal)
    : link_(link)
    , status_(status)
    , dialogs_(dialogs)
    , clock_(clock)
    , fatal_(fatal)
{
}

ResultCode TPRaster::AddData(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > MAX_APPEND)
        fatal_.Stop(std::string(ADD_DATA_ERROR));
    for (const std::uint8_t byte : bytes) {
        // A chunk left by a failed send goes out before anything new is stored.
        if (count_ >= CHUNK_SIZE) {
            if (const ResultCode rc = Flush(); rc != RC_OK)
                return rc;
        }
        block_[count_++] = byte;
        if (count_ == CHUNK_SIZE) {
            if (const ResultCode rc = Flush(); rc != RC_OK)
                return rc;
        }
    }
    return RC_OK;
}

ResultCode TPRaster::AddData(std::initializer_list<std::uint8_t> bytes)
{
    return AddData(std::span<const std::uint8_t>(bytes.begin(), bytes.size()));
}

ResultCode TPRaster::AddText(std::string_view text)
{
    return AddData(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

ResultCode TPRaster::AddCaption(std::string_view text)
{
    if (text.size() + 1 > MAX_APPEND)
        fatal_.Stop(std::string(ADD_DATA_ERROR));
    std::array<std::uint8_t, MAX_APPEND> bytes{};
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return AddData(std::span<const std::uint8_t>(bytes.data(), text.size() + 1));
}

ResultCode TPRaster::SendBuffer()
{
    return Flush();
}

ResultCode TPRaster::Flush()
{
    if (const ResultCode rc = SendWithRetry(); rc != RC_OK)
        return rc;
    block_.fill(0);
    count_ = 0;
    return RC_OK;
}

ResultCode TPRaster::SendWithRetry()
{
    for (;;) {
        std::uint8_t reply = 0;
        const ResultCode rc = link_.SendDataChannel(block_.data(), static_cast<std::uint32_t>(count_), &reply);
        if (rc == RC_OK)
            return RC_OK;
        if (rc != RC_D4_ERROR)
            return rc;
        if (link_.GetD4ErrorCode() != D4_DETAIL_NOT_TAKEN)
            return RC_D4_ERROR;
        if (const ResultCode statusRc = status_.ReadPrinterStatus(); statusRc != RC_OK)
            return statusRc;
        if (status_.PrinterState() == PRINTER_STATE_ERROR) {
            if (status_.PrinterErrorCode() != PRINTER_ERROR_PAPER_OUT)
                return RC_PRINTER_ERROR;
            DialogRequest box;
            box.owner = DialogOwner::MainWindow;
            box.text = std::string(PAPER_TEXT);
            box.caption = std::string(PAPER_CAPTION);
            box.icon = DialogIcon::Error;
            box.buttons = DialogButtons::Ok;
            dialogs_.Show(box);
        }
        clock_.Sleep(RETRY_WAIT_MS);
    }
}

ResultCode TPRaster::InitPrinter()
{
    return AddData({0x1B, 0x40});
}

ResultCode TPRaster::SelectGraphicsMode()
{
    return AddData({0x1B, 0x28, 0x47, 0x01, 0x00, 0x01});
}

ResultCode TPRaster::SetUnit(std::uint8_t n)
{
    return AddData({0x1B, 0x28, 0x55, 0x01, 0x00, n});
}

ResultCode TPRaster::SetUnitExtended()
{
    // Page 8, vertical 2, horizontal 1, in units of 1/2880 inch.
    return AddData({0x1B, 0x28, 0x55, 0x05, 0x00, 0x08, 0x02, 0x01, 0x40, 0x0B});
}

ResultCode TPRaster::SetDirection(std::uint8_t n)
{
    return AddData({0x1B, 0x55, n});
}

ResultCode TPRaster::SetDotSize(std::uint8_t dotType)
{
    return AddData({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, DotSizeByte(dotType)});
}

ResultCode TPRaster::SetColorMode(int mode)
{
    const std::uint8_t k = mode == 0 ? 1 : (mode == 1 ? 2 : 0);
    return AddData({0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, k});
}

ResultCode TPRaster::JobHeader(std::uint8_t unit, std::uint8_t direction, std::uint8_t dotType, int colorMode)
{
    if (const ResultCode rc = InitPrinter(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = SelectGraphicsMode(); rc != RC_OK)
        return rc;
    if (const ResultCode rc = SetUnit(unit); rc != RC_OK)
        return rc;
    if (const ResultCode rc = SetDirection(direction); rc != RC_OK)
        return rc;
    if (const ResultCode rc = SetDotSize(dotType); rc != RC_OK)
        return rc;
    return SetColorMode(colorMode);
}

ResultCode TPRaster::LineHome()
{
    return AddData({0x1B, 0x3C, 0x0D});
}

ResultCode TPRaster::MoveVertical(std::uint16_t n)
{
    return AddData({0x1B, 0x28, 0x76, 0x02, 0x00, Low(n), High(n)});
}

ResultCode TPRaster::MoveHorizontal(std::uint16_t n)
{
    return AddData({0x1B, 0x5C, Low(n), High(n)});
}

ResultCode TPRaster::SetRasterResolution(std::uint8_t rL, std::uint8_t rH, std::uint8_t v, std::uint8_t h)
{
    return AddData({0x1B, 0x28, 0x44, 0x04, 0x00, rL, rH, v, h});
}

ResultCode TPRaster::RasterBlock(InkColor color, std::uint8_t compression, std::uint8_t bits,
                                 std::uint16_t bytesPerLine, std::uint16_t lines)
{
    return AddData({0x1B, 0x69, InkColorByte(color), compression, bits, Low(bytesPerLine), High(bytesPerLine),
                    Low(lines), High(lines)});
}

ResultCode TPRaster::NewLines(int k)
{
    for (int i = 0; i < k; ++i) {
        if (const ResultCode rc = AddData({0x0D, 0x0A}); rc != RC_OK)
            return rc;
    }
    return RC_OK;
}

ResultCode TPRaster::FormFeed()
{
    if (const ResultCode rc = AddData({0x0C}); rc != RC_OK)
        return rc;
    return SendBuffer();
}

ResultCode TPRaster::RepeatSend(int count, std::uint8_t value)
{
    // A counter outside 1..129 cannot be coded; stop before any byte is stored.
    if (count < 1 || count > MAX_RUN)
        fatal_.Stop(std::string(REPEAT_SEND_ERROR));
    const std::uint8_t counter = count == 1 ? 0x00 : static_cast<std::uint8_t>((257 - count) & 0xFF);
    return AddData({counter, value});
}

ResultCode TPRaster::RepeatFill(int count, std::uint8_t value)
{
    while (count > FILL_RUN) {
        if (const ResultCode rc = RepeatSend(FILL_RUN, value); rc != RC_OK)
            return rc;
        count -= FILL_RUN;
    }
    return RepeatSend(count, value);
}

ResultCode TPRaster::PrintBetaPattern()
{
    return TestPatterns(*this).PrintBetaPattern();
}

ResultCode TPRaster::PrintDotCheckPattern()
{
    return TestPatterns(*this).PrintDotCheckPattern();
}

ResultCode TPRaster::PrintHeadAngularPattern()
{
    return TestPatterns(*this).PrintHeadAngularPattern();
}

ResultCode TPRaster::PrintPFAdjustPattern(TPFactory& factory, SeededRandom& random)
{
    return TestPatterns(*this).PrintPFAdjustPattern(factory, random);
}

ResultCode TPRaster::PrintPFCheckPattern(SeededRandom& random)
{
    return TestPatterns(*this).PrintPFCheckPattern(random);
}

ResultCode TPRaster::PrintBidAdjustPattern(TPFactory& factory, BidDotType dotType, std::int8_t black,
                                           std::int8_t colour)
{
    return TestPatterns(*this).PrintBidAdjustPattern(factory, dotType, black, colour);
}

ResultCode TPRaster::PrintBidCheckBlock(BidDotType dotType)
{
    return TestPatterns(*this).PrintBidCheckBlock(dotType);
}

ResultCode TPRaster::PrintHorizontalAlignment()
{
    return TestPatterns(*this).PrintHorizontalAlignment();
}

ResultCode TPRaster::PrintRetsukanzure()
{
    return TestPatterns(*this).PrintRetsukanzure();
}

ResultCode TPRaster::PrintFirstDotPattern()
{
    return TestPatterns(*this).PrintFirstDotPattern();
}

ResultCode TPRaster::PrintUniDPattern()
{
    return TestPatterns(*this).PrintUniDPattern();
}

ResultCode TPRaster::PrintInclinedCarriagePattern()
{
    return TestPatterns(*this).PrintInclinedCarriagePattern();
}

ResultCode TPRaster::PrintPwBand()
{
    return TestPatterns(*this).PrintPwBand();
}

ResultCode TPRaster::PrintPwMark(int step, int stay)
{
    return TestPatterns(*this).PrintPwMark(step, stay);
}
