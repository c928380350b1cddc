#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "link/devicelink.h"
#include "link/protocol.h"
#include "platform/clock.h"
#include "platform/dialogservice.h"
#include "platform/fatalstop.h"
#include "printing/printerstatus.h"

// The print job writer. Printer commands, text and run-length coded raster
// data are collected in a 1024-byte block and handed to the link in chunks
// of exactly 1000 bytes, plus whatever is pending at SendBuffer. While the
// printer cannot take data it reads the status, asks for paper when paper
// is out, and tries again every 500 ms.
//
// While a send is refused because the printer cannot take data yet, the
// bytes stay and the same send is tried again. A send that fails keeps its
// bytes only while the call or job it belongs to runs: the block never
// holds more than one chunk, and after a failure nothing more is stored,
// so it is never written past its end.
//
// Inside a Job the writer remembers its first failure, as a stream that
// refuses every write once one has failed: later appends and sends store
// and send nothing and return that code. A generator therefore writes
// straight down and returns Job::Result at its end; what reaches past the
// writer (factory commands, random draws, waits, EEPROM reads) goes
// through Job::Run or checks Failed first, so it never happens after the
// failure. Jobs opened inside another (a pattern on a check page) share
// its state. When the outermost job ends with a failure, or a call made
// outside any job fails, the writer drops the bytes it still holds: the
// printer no longer expects the rest of a block cut off in the middle, and
// sent ahead of the next job they would turn its commands into raster
// data. So every print starts clean after a failed one.
class TPRaster {
public:
    class Job {
    public:
        explicit Job(TPRaster& raster);
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

        // The first failure of the job so far, or RC_OK.
        ResultCode Result() const { return raster_.failure_; }
        bool Failed() const { return raster_.Failed(); }
        // Runs a step that reaches past the writer only while nothing has
        // failed, and makes its failure the job's.
        template <class Step> ResultCode Run(Step&& step)
        {
            if (Failed())
                return Result();
            return raster_.Keep(step());
        }

    private:
        TPRaster& raster_;
    };

    static constexpr std::size_t BLOCK_SIZE = 1024;
    static constexpr std::size_t CHUNK_SIZE = 1000;
    static constexpr std::size_t MAX_APPEND = 1000;
    static constexpr int MAX_RUN = Protocol::MAX_RUN;
    static constexpr int FILL_RUN = 120;
    static constexpr int RETRY_WAIT_MS = 500;

    static constexpr std::string_view PAPER_TEXT =
        "Paper not loaded correctly.\nReload the paper and press the Paper button on the printer.\n"
        "Then click the [OK] button on the screen.";
    static constexpr std::string_view PAPER_CAPTION = "Error";
    static constexpr std::string_view ADD_DATA_ERROR = "AddData() error";
    static constexpr std::string_view REPEAT_SEND_ERROR = "RepeatSend() error";

    TPRaster(DeviceLink& link, PrinterStatus& status, DialogService& dialogs, Clock& clock, FatalStop& fatal);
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
    // Sends bytes that are not the writer's (a print file's) straight to the
    // link, past the block and its pending bytes, with the same retry while
    // the printer cannot take them, except that `betweenTries` runs instead
    // of the 500 ms wait. Inside a job it keeps the job's first failure as
    // any send does.
    ResultCode SendDirect(std::span<const std::uint8_t> bytes, const std::function<void()>& betweenTries);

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

    // A job is open and something in it failed.
    bool Failed() const { return failure_ != RC_OK; }

    std::size_t Count() const { return count_; }
    std::span<const std::uint8_t> Pending() const { return {block_.data(), count_}; }
    const std::array<std::uint8_t, BLOCK_SIZE>& Block() const { return block_; }

private:
    // Sends the pending bytes (retrying while the printer cannot take
    // them) and empties the block on success.
    ResultCode Flush();
    // Tries until the printer takes the bytes; between tries it waits 500 ms,
    // or runs `betweenTries` when one is given.
    ResultCode SendWithRetry(const std::uint8_t* data, std::size_t count,
                             const std::function<void()>* betweenTries = nullptr);
    // Makes a failure the open job's, when it is the first; outside any job
    // it drops what is pending. Returns the failure.
    ResultCode Keep(ResultCode rc);
    // Forgets the pending bytes of a failed job.
    void Discard();
    // Appends a whole command in one append.
    template <std::size_t N> ResultCode AddCommand(const std::array<std::uint8_t, N>& bytes);
    // An ESC ( command; its parameter count is checked when compiled.
    template <Protocol::ExtendedCommand C, std::size_t N>
    ResultCode AddExtended(const std::array<std::uint8_t, N>& parameters);

    DeviceLink& link_;
    PrinterStatus& status_;
    DialogService& dialogs_;
    Clock& clock_;
    FatalStop& fatal_;
    std::array<std::uint8_t, BLOCK_SIZE> block_{};
    std::size_t count_ = 0;
    int jobDepth_ = 0;
    ResultCode failure_ = RC_OK;
};
