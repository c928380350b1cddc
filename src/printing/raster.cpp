/*
 * Implements the job writer's block and its commands. Each command is built as a byte array and
 * passes through AddCommand or AddExtended into AddData. AddData stores the bytes in block_ and
 * hands each full 1000-byte chunk to Flush, then SendWithRetry; SendBuffer flushes the remainder.
 * The Job guard and Keep share jobDepth_ and failure_, which lets helpers such as JobHeader,
 * NewLines, FormFeed and RepeatFill issue their commands without checking each one and still
 * return the first failure.
 */
#include "raster.h"

#include <algorithm>
#include <string>

using Protocol::HighByte;
using Protocol::LowByte;

TPRaster::Job::Job(TPRaster& raster)
    : raster_(raster)
{
    // Post-increment: only the outermost job, opened at depth 0, resets failure_; nested jobs keep
    // the outer job's state.
    if (raster_.jobDepth_++ == 0)
        raster_.failure_ = RC_OK;
}

TPRaster::Job::~Job()
{
    // Only the outermost job decides the outcome. Resetting failure_ here keeps Failed() false
    // outside any job.
    if (--raster_.jobDepth_ > 0)
        return;
    if (raster_.failure_ != RC_OK)
        raster_.Discard();
    raster_.failure_ = RC_OK;
}

TPRaster::TPRaster(DeviceLink& link, PrinterStatus& status, DialogService& dialogs, Clock& clock, FatalStop& fatal)
    : link_(link)
    , status_(status)
    , dialogs_(dialogs)
    , clock_(clock)
    , fatal_(fatal)
{
}

ResultCode TPRaster::Keep(ResultCode rc)
{
    if (rc == RC_OK)
        return rc;
    // Outside a job failure_ stays RC_OK, so the next call is not blocked; dropping the pending
    // bytes takes its place.
    if (jobDepth_ == 0)
        Discard();
    else if (failure_ == RC_OK)
        failure_ = rc;
    return rc;
}

void TPRaster::Discard()
{
    block_.fill(0);
    count_ = 0;
}

template <std::size_t N> ResultCode TPRaster::AddCommand(const std::array<std::uint8_t, N>& bytes)
{
    return AddData(std::span<const std::uint8_t>(bytes));
}

template <Protocol::ExtendedCommand C, std::size_t N>
ResultCode TPRaster::AddExtended(const std::array<std::uint8_t, N>& parameters)
{
    // A parameter array whose size differs from the command's count does not compile.
    static_assert(N == C.count);
    std::array<std::uint8_t, Protocol::EXTENDED_HEADER_SIZE + N> bytes{};
    const auto header = Protocol::ExtendedHeader(C);
    std::copy(header.begin(), header.end(), bytes.begin());
    std::copy(parameters.begin(), parameters.end(), bytes.begin() + header.size());
    return AddCommand(bytes);
}

ResultCode TPRaster::AddData(std::span<const std::uint8_t> bytes)
{
    // The size check runs before the failure check, so an oversized append reaches fatal_ even
    // inside a failed job.
    if (bytes.size() > MAX_APPEND)
        fatal_.Stop(std::string(ADD_DATA_ERROR));
    if (Failed())
        return failure_;
    // With count_ at 990 and 15 bytes to add, the tenth byte fills the chunk and flushes it, and
    // the last 5 go into the emptied block.
    for (const std::uint8_t byte : bytes) {
        // A failure drops a full chunk before anything more could be stored;
        // should one be left, it goes out first so the block is never overrun.
        if (count_ >= CHUNK_SIZE) {
            if (const ResultCode rc = Flush(); rc != RC_OK)
                return Keep(rc);
        }
        block_[count_++] = byte;
        if (count_ == CHUNK_SIZE) {
            if (const ResultCode rc = Flush(); rc != RC_OK)
                return Keep(rc);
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
    // The array is zero-filled, so the byte after the text is the terminator: a 19-character
    // caption goes out as 20 bytes.
    std::array<std::uint8_t, MAX_APPEND> bytes{};
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return AddData(std::span<const std::uint8_t>(bytes.data(), text.size() + 1));
}

ResultCode TPRaster::SendBuffer()
{
    if (Failed())
        return failure_;
    return Keep(Flush());
}

ResultCode TPRaster::SendDirect(std::span<const std::uint8_t> bytes, const std::function<void()>& betweenTries)
{
    if (Failed())
        return failure_;
    // The block's pending bytes are left where they are and go out only at the next flush, after
    // these.
    return Keep(SendWithRetry(bytes.data(), bytes.size(), &betweenTries));
}

ResultCode TPRaster::Flush()
{
    // On failure the block and count_ are left unchanged, so Keep decides whether they are
    // dropped.
    if (const ResultCode rc = SendWithRetry(block_.data(), count_); rc != RC_OK)
        return rc;
    block_.fill(0);
    count_ = 0;
    return RC_OK;
}

ResultCode TPRaster::SendWithRetry(const std::uint8_t* data, std::size_t count,
                                   const std::function<void()>* betweenTries)
{
    // There is no limit on tries. Only a D4 error with the detail D4_DETAIL_NOT_TAKEN loops; every
    // other code is returned as it is.
    for (;;) {
        std::uint8_t reply = 0;
        const ResultCode rc = link_.SendDataChannel(data, static_cast<std::uint32_t>(count), &reply);
        if (rc == RC_OK)
            return RC_OK;
        if (rc != RC_D4_ERROR)
            return rc;
        if (link_.GetD4ErrorCode() != D4_DETAIL_NOT_TAKEN)
            return RC_D4_ERROR;
        if (const ResultCode statusRc = status_.ReadPrinterStatus(); statusRc != RC_OK)
            return statusRc;
        // Outside the error state the loop just waits; paper out shows the dialog and tries again,
        // and any other printer error ends the send.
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
        // An empty std::function falls back to the 500 ms sleep.
        if (betweenTries != nullptr && *betweenTries)
            (*betweenTries)();
        else
            clock_.Sleep(RETRY_WAIT_MS);
    }
}

ResultCode TPRaster::InitPrinter()
{
    return AddCommand(std::array{Protocol::ESC, Protocol::INIT});
}

ResultCode TPRaster::SelectGraphicsMode()
{
    return AddExtended<Protocol::GRAPHICS_MODE>(std::array{Protocol::GRAPHICS_ON});
}

ResultCode TPRaster::SetUnit(std::uint8_t n)
{
    return AddExtended<Protocol::UNIT>(std::array{n});
}

ResultCode TPRaster::SetUnitExtended()
{
    return AddExtended<Protocol::UNIT_EXTENDED>(Protocol::UNIT_EXTENDED_PARAMETERS);
}

ResultCode TPRaster::SetDirection(std::uint8_t n)
{
    return AddCommand(std::array{Protocol::ESC, Protocol::DIRECTION, n});
}

ResultCode TPRaster::SetDotSize(std::uint8_t dotType)
{
    return AddExtended<Protocol::DOT_SIZE>(std::array<std::uint8_t, 2>{0x00, DotSizeByte(dotType)});
}

ResultCode TPRaster::SetColorMode(int mode)
{
    return AddExtended<Protocol::COLOR_MODE>(std::array<std::uint8_t, 2>{0x00, Protocol::ColorModeByte(mode)});
}

ResultCode TPRaster::JobHeader(std::uint8_t unit, std::uint8_t direction, std::uint8_t dotType, int colorMode)
{
    // The individual results are ignored on purpose: after the first failure the later commands
    // store nothing, and Result reports that first failure.
    Job job(*this);
    InitPrinter();
    SelectGraphicsMode();
    SetUnit(unit);
    SetDirection(direction);
    SetDotSize(dotType);
    SetColorMode(colorMode);
    return job.Result();
}

ResultCode TPRaster::LineHome()
{
    return AddCommand(std::array{Protocol::ESC, Protocol::LINE_HOME, Protocol::CR});
}

ResultCode TPRaster::MoveVertical(std::uint16_t n)
{
    // Low byte first: a move of 96 sends 0x60 then 0x00.
    return AddExtended<Protocol::MOVE_VERTICAL>(std::array{LowByte(n), HighByte(n)});
}

ResultCode TPRaster::MoveHorizontal(std::uint16_t n)
{
    return AddCommand(std::array{Protocol::ESC, Protocol::MOVE_HORIZONTAL, LowByte(n), HighByte(n)});
}

ResultCode TPRaster::SetRasterResolution(std::uint8_t rL, std::uint8_t rH, std::uint8_t v, std::uint8_t h)
{
    return AddExtended<Protocol::RESOLUTION>(std::array{rL, rH, v, h});
}

ResultCode TPRaster::RasterBlock(InkColor color, std::uint8_t compression, std::uint8_t bits,
                                 std::uint16_t bytesPerLine, std::uint16_t lines)
{
    // RasterBlock(INK_BLACK, 1, 2, 30, 48) ends with 30, 0, 48, 0.
    return AddCommand(std::array{Protocol::ESC, Protocol::RASTER_BLOCK, InkColorByte(color), compression, bits,
                                 LowByte(bytesPerLine), HighByte(bytesPerLine), LowByte(lines), HighByte(lines)});
}

ResultCode TPRaster::NewLines(int k)
{
    Job job(*this);
    // A k of zero or less adds nothing and returns the open job's failure, or RC_OK outside any
    // job.
    for (int i = 0; i < k; ++i)
        AddCommand(std::array{Protocol::CR, Protocol::LF});
    return job.Result();
}

ResultCode TPRaster::FormFeed()
{
    Job job(*this);
    AddCommand(std::array{Protocol::FF});
    // The form feed is sent at once instead of waiting in the block.
    SendBuffer();
    return job.Result();
}

ResultCode TPRaster::RepeatSend(int count, std::uint8_t value)
{
    // A counter outside 1..129 cannot be coded; stop before any byte is stored.
    if (count < 1 || count > MAX_RUN)
        fatal_.Stop(std::string(REPEAT_SEND_ERROR));
    return AddCommand(std::array{Protocol::RunCounter(count), value});
}

// The count must be at least 1. The loop leaves a final run of 1..120: 300 becomes 120, 120 and
// 60, and 240 becomes 120 and 120.
ResultCode TPRaster::RepeatFill(int count, std::uint8_t value)
{
    Job job(*this);
    for (; count > FILL_RUN; count -= FILL_RUN)
        RepeatSend(FILL_RUN, value);
    RepeatSend(count, value);
    return job.Result();
}
