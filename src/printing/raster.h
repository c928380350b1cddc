#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "link/devicelink.h"
#include "platform/clock.h"
#include "platform/dialogservice.h"
#include "printing/fatalstop.h"
#include "printing/printerstatus.h"
#include "printing/printtypes.h"

class SeededRandom;
class TPFactory;

// The print job writer. Printer commands, text and run-length coded raster
// data are collected in a 1024-byte block and handed to the link in chunks
// of exactly 1000 bytes, plus whatever is pending at SendBuffer. While the
// printer cannot take data it reads the status, asks for paper when paper
// is out, and tries again every 500 ms.
//
// A send that fails keeps its bytes. The block never holds more than one
// chunk: when a failed send left 1000 bytes pending, the next append sends
// them before it stores anything and, if that send fails too, returns the
// failure without storing. So the block is never written past its end and
// no byte is dropped.
class TPRaster {
public:
    static constexpr std::size_t BLOCK_SIZE = 1024;
    static constexpr std::size_t CHUNK_SIZE = 1000;
    static constexpr std::size_t MAX_APPEND = 1000;
    static constexpr int MAX_RUN = 129;
    static constexpr int FILL_RUN = 120;
    static constexpr int RETRY_WAIT_MS = 500;

    static constexpr std::string_view PAPER_TEXT =
        "Paper not loaded correctly.\nReload the paper and press the Paper button on the printer.\n"
        "Then click the [OK] button on the screen.";
    static constexpr std::string_view PAPER_CAPTION = "Error";
    static constexpr std::string_view ADD_DATA_ERROR = "AddData() error";
    static constexpr std::string_view REPEAT_SEND_ERROR = "RepeatSend() error";

    TPRaster(DeviceLink& link, TPPrinterStatus& status, DialogService& dialogs, Clock& clock, FatalStop& fatal);
    TPRaster(const TPRaster&) = delete;
    TPRaster& operator=(const TPRaster&) = delete;

    // Buffer operations. More than 1000 bytes in one append ends the program.
    ResultCode AddData(std::span<const std::uint8_t> bytes);
    ResultCode AddData(std::initializer_list<std::uint8_t> bytes);
    // Text bytes as they are, without a terminator.
    ResultCode AddText(std::string_view text);
    // Text followed by its zero byte, in one append.
    ResultCode AddCaption(std::string_view text);
    ResultCode SendBuffer();

    // Printer commands.
    ResultCode InitPrinter();
    ResultCode SelectGraphicsMode();
    ResultCode SetUnit(std::uint8_t n);
    ResultCode SetUnitExtended();
    ResultCode SetDirection(std::uint8_t n);
    ResultCode SetDotSize(std::uint8_t dotType);
    ResultCode SetColorMode(int mode);
    ResultCode JobHeader(std::uint8_t unit, std::uint8_t direction, std::uint8_t dotType, int colorMode);
    ResultCode LineHome();
    ResultCode MoveVertical(std::uint16_t n);
    ResultCode MoveHorizontal(std::uint16_t n);
    ResultCode SetRasterResolution(std::uint8_t rL, std::uint8_t rH, std::uint8_t v, std::uint8_t h);
    ResultCode RasterBlock(InkColor color, std::uint8_t compression, std::uint8_t bits, std::uint16_t bytesPerLine,
                           std::uint16_t lines);
    ResultCode NewLines(int k);
    ResultCode FormFeed();

    // Run-length pairs: a counter byte, then the byte to repeat. A run of
    // 130 or more (or below 1) ends the program.
    ResultCode RepeatSend(int count, std::uint8_t value);
    // Runs of at most 120.
    ResultCode RepeatFill(int count, std::uint8_t value);

    // Adjustment test patterns (testpatterns.h). Each returns the first
    // failure; none sends a form feed except PrintFirstDotPattern. Patterns
    // with trial values send them through the factory commands; the PF
    // dither draws from the given generator.
    ResultCode PrintBetaPattern();
    ResultCode PrintDotCheckPattern();
    ResultCode PrintHeadAngularPattern();
    ResultCode PrintPFAdjustPattern(TPFactory& factory, SeededRandom& random);
    ResultCode PrintPFCheckPattern(SeededRandom& random);
    // black and colour: the dot type's stored Bi-D values, sent back at the end.
    ResultCode PrintBidAdjustPattern(TPFactory& factory, BidDotType dotType, std::int8_t black, std::int8_t colour);
    ResultCode PrintBidCheckBlock(BidDotType dotType);
    ResultCode PrintHorizontalAlignment();
    ResultCode PrintRetsukanzure();
    ResultCode PrintFirstDotPattern();
    ResultCode PrintUniDPattern();
    ResultCode PrintInclinedCarriagePattern();
    ResultCode PrintPwBand();
    // step 1..17; stay 0 moves the paper on after the mark.
    ResultCode PrintPwMark(int step, int stay);

    std::size_t Count() const { return count_; }
    std::span<const std::uint8_t> Pending() const { return {block_.data(), count_}; }
    const std::array<std::uint8_t, BLOCK_SIZE>& Block() const { return block_; }

private:
    // Sends the pending bytes (retrying while the printer cannot take
    // them) and empties the block on success.
    ResultCode Flush();
    ResultCode SendWithRetry();

    DeviceLink& link_;
    TPPrinterStatus& status_;
    DialogService& dialogs_;
    Clock& clock_;
    FatalStop& fatal_;
    std::array<std::uint8_t, BLOCK_SIZE> block_{};
    std::size_t count_ = 0;
};
