/*
 * Turns a printer byte stream into printed sheets. Feed appends bytes and Parse steps through
 * complete commands in one of three modes (raster data, remote, or ordinary text and escape
 * commands), leaving an incomplete command buffered for the next Feed. Commands change the print
 * modes and the print position (x_, y_, in POSITION_UNITS_PER_INCH units), ask the PrinterActions
 * mechanics where ink lands, and gather bands and text runs into page_ until a form feed or a new
 * channel ejects the sheet. Finish ends a stream, NewChannel ends a job; errors are all counted
 * but only the first KEPT_ERRORS are kept.
 */
#include "streaminterpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "link/linktypes.h"
#include "link/printerstatusrecord.h"
#include "link/protocol.h"
#include "virtualprinter/printerlimits.h"

namespace {

// Masks to 16 bits and prints at least two hex digits: 0x1B gives "0x1B" and 0x1234 gives
// "0x1234", which fits in the 8-byte buffer with its terminator.
std::string Hex(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFFFu);
    return text;
}

using Protocol::ReadSignedWord;
using Protocol::ReadWord;

// ASCII capitals only; a remote command's name is two of them.
bool IsLetter(std::uint8_t ch)
{
    return ch >= 'A' && ch <= 'Z';
}

// Position units to inches with two decimals, for error messages.
std::string Inches(std::int64_t position)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f in", static_cast<double>(position) / POSITION_UNITS_PER_INCH);
    return text;
}

// The nozzle check band of each ink.
constexpr std::uint16_t NOZZLE_BYTES_PER_LINE = 24;
constexpr std::uint16_t NOZZLE_LINES = 48;

// Its staircase, the same for every ink: one list, shared by every band
// that prints it.
const RunList& NozzleCheckRuns()
{
    static const RunList runs = [] {
        RunList staircase;
        for (std::uint32_t line = 0; line < NOZZLE_LINES; ++line) {
            const std::uint32_t step = (line / 6) % 4;
            if (step > 0)
                staircase.Append(step * 6, 0x00);
            staircase.Append(6, 0xFF);
            if (const std::uint32_t rest = NOZZLE_BYTES_PER_LINE - step * 6 - 6; rest > 0)
                staircase.Append(rest, 0x00);
        }
        return staircase;
    }();
    return runs;
}

} // namespace

StreamInterpreter::StreamInterpreter(PrinterActions& mechanics)
    : mechanics_(mechanics)
{
}

// A command split across two Feed calls is parsed once the rest arrives.
void StreamInterpreter::Feed(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    Parse();
}

void StreamInterpreter::Parse()
{
    // An open raster block takes precedence: its run bytes are data and must not be read as
    // commands, even when they equal ESC.
    while (pos_ < buffer_.size()) {
        Step step;
        if (raster_)
            step = StepRasterData();
        else if (remote_)
            step = StepRemote();
        else
            step = StepText();
        // A step that needs more consumes nothing, so it starts over from the same byte once more
        // bytes arrive.
        if (step == Step::NeedMore)
            break;
    }
    // Drops the parsed bytes; base_ keeps the count of bytes dropped, so offsets can still be
    // counted from the stream's start.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
    base_ += pos_;
    pos_ = 0;
}

// Reports a cut-off raster block or command and flushes any pending text, but does not eject the
// sheet.
void StreamInterpreter::Finish()
{
    if (raster_) {
        Error(raster_->offset, "raster block cut off with " + std::to_string(raster_->remaining) + " bytes missing");
        raster_.reset();
    } else if (pos_ < buffer_.size()) {
        Error(Here(), "command cut off after " + std::to_string(buffer_.size() - pos_) + " bytes");
    }
    base_ += buffer_.size();
    buffer_.clear();
    pos_ = 0;
    if (remote_) {
        Error(Here(), "stream ended in remote mode");
        remote_ = false;
    }
    EndText();
}

// Clears the parsing state and print modes but keeps y_, the feed excess, the sheet built so far,
// the saved cut position and the serial table.
void StreamInterpreter::Reset()
{
    base_ += buffer_.size();
    buffer_.clear();
    pos_ = 0;
    raster_.reset();
    remote_ = false;
    modes_ = {};
    pendingCut_.reset();
    EndText();
    x_ = 0;
}

// At most one interruption is recorded per call, in its own list apart from errors, so the cut-off
// command is not also counted as an error.
void StreamInterpreter::NewChannel()
{
    std::optional<ProtocolError> cut;
    if (raster_)
        cut = ProtocolError{raster_->offset,
                            "raster block cut off by a new channel with " + std::to_string(raster_->remaining)
                                + " bytes missing"};
    else if (pos_ < buffer_.size())
        cut = ProtocolError{
            Here(), "command cut off by a new channel after " + std::to_string(buffer_.size() - pos_) + " bytes"};
    else if (remote_)
        cut = ProtocolError{Here(), "remote mode left by a new channel"};
    if (cut) {
        ++interruptionCount_;
        if (interruptions_.size() < KEPT_ERRORS)
            interruptions_.push_back(std::move(*cut));
    }
    Reset();
    // A sheet left half printed comes out, so the next job starts on a sheet of its own.
    if (!page_.Blank())
        EjectPage();
}

// Hands over the accumulated work time and starts again from zero, so each microsecond is reported
// once.
std::int64_t StreamInterpreter::TakeWorkUs()
{
    const std::int64_t work = workUs_;
    workUs_ = 0;
    return work;
}

// Every error is counted; only the first KEPT_ERRORS keep their messages.
void StreamInterpreter::Error(std::size_t offset, std::string message)
{
    ++errorCount_;
    if (errors_.size() < KEPT_ERRORS)
        errors_.push_back({offset, std::move(message)});
}

// A unit the printer lacks is reported and the previous units stay in force.
void StreamInterpreter::UseUnits(const PrintUnits& units, std::size_t offset)
{
    if (!PrinterLimits::IsPrinterUnit(units)) {
        Error(offset,
              "ESC (U with a unit of " + std::to_string(units.vertical) + "/" + std::to_string(units.base) + " by "
                  + std::to_string(units.horizontal) + "/" + std::to_string(units.base)
                  + " inch, which the printer does not have");
        return;
    }
    modes_.units = units;
}

void StreamInterpreter::UseResolution(const RasterResolution& resolution, std::size_t offset)
{
    if (!PrinterLimits::IsPrinterResolution(resolution)) {
        Error(offset,
              "ESC (D with dots of " + std::to_string(resolution.vertical) + "/" + std::to_string(resolution.base)
                  + " by " + std::to_string(resolution.horizontal) + "/" + std::to_string(resolution.base)
                  + " inch, which the printer does not have");
        return;
    }
    modes_.resolution = resolution;
}

// Positions stay on the widest paper and the longest sheet, so no sum of
// moves grows without end.
void StreamInterpreter::MoveRight(std::int64_t distance, std::size_t offset, const char* command)
{
    x_ += distance;
    if (x_ > PrinterLimits::PAPER_WIDTH) {
        Error(offset,
              std::string(command) + " moves to " + Inches(x_) + ", past the paper's right edge at "
                  + Inches(PrinterLimits::PAPER_WIDTH));
        x_ = PrinterLimits::PAPER_WIDTH;
    }
}

void StreamInterpreter::MoveDown(std::int64_t distance, std::size_t offset, const char* command)
{
    // The feed excess is asked for the distance really fed after clamping, so a move cut short at
    // the sheet's end adds only its fed part.
    const std::int64_t from = y_;
    y_ += distance;
    if (y_ > PrinterLimits::SHEET_LENGTH) {
        Error(offset,
              std::string(command) + " moves to " + Inches(y_) + ", past the longest sheet the printer feeds, "
                  + Inches(PrinterLimits::SHEET_LENGTH));
        y_ = PrinterLimits::SHEET_LENGTH;
    }
    feedExcess_ += mechanics_.FeedExcess(y_ - from);
}

PagePoint StreamInterpreter::Landed(PagePoint shift) const
{
    // The commanded position, plus the feed error gathered so far rounded to whole units, plus the
    // mechanism's own shift.
    return {x_ + shift.x, y_ + std::llround(feedExcess_) + shift.y};
}

bool StreamInterpreter::OnPaper(PagePoint at)
{
    // Only the right and bottom edges are checked; a point at exactly PAPER_WIDTH is off the
    // paper, so a position clamped to the edge prints nothing more.
    return at.x < PrinterLimits::PAPER_WIDTH && at.y < PrinterLimits::SHEET_LENGTH;
}

bool StreamInterpreter::RoomOnSheet(std::size_t bytes, std::size_t offset)
{
    // Once the sheet is full it stays full until EjectPage, so the error is reported only once per
    // sheet.
    if (sheetFull_)
        return false;
    if (page_.KeptBytes() + bytes <= PrinterLimits::SHEET_MEMORY_BYTES)
        return true;
    sheetFull_ = true;
    Error(offset,
          "the sheet holds more than the printer keeps of one sheet ("
              + std::to_string(PrinterLimits::SHEET_MEMORY_BYTES >> 20) + " MB): the rest is left off its picture");
    return false;
}

StreamInterpreter::Step StreamInterpreter::StepText()
{
    // Any byte not handled below is consumed alone; ESC returns first, so its step consumes its
    // own bytes.
    const std::uint8_t b = At(0);
    switch (b) {
    case Protocol::ESC:
        return StepEscape();
    case Protocol::CR:
        // A carriage return ends the current text run, so the next character starts a new run at
        // the left margin.
        EndText();
        x_ = 0;
        break;
    case Protocol::LF:
        EndText();
        x_ = 0;
        MoveDown(LINE_SPACING, Here(), "a line feed");
        break;
    case Protocol::FF:
        EjectPage();
        break;
    default:
        // Zero bytes end the captions; other control bytes mean nothing here.
        if (b >= 0x20)
            PutCharacter(b);
        break;
    }
    Consume(1);
    return Step::Done;
}

// ESC and the next byte must both be present before anything is decided.
StreamInterpreter::Step StreamInterpreter::StepEscape()
{
    if (!Have(2))
        return Step::NeedMore;
    // A text run never spans an escape command, since commands can change position or units.
    EndText();
    switch (At(1)) {
    case Protocol::INIT:
        // Resets the modes and the horizontal position only; the vertical position and the sheet
        // stay.
        modes_ = {};
        x_ = 0;
        Consume(2);
        return Step::Done;
    case Protocol::EXTENDED:
        return StepParenthesis();
    case Protocol::DIRECTION:
        if (!Have(3))
            return Step::NeedMore;
        modes_.direction = At(2);
        Consume(3);
        return Step::Done;
    case Protocol::LINE_HOME:
        x_ = 0;
        Consume(2);
        return Step::Done;
    case Protocol::MOVE_HORIZONTAL: {
        if (!Have(4))
            return Step::NeedMore;
        const std::int64_t n = ReadWord(Pending(), 2);
        // n counts units of horizontal/base inch, and the multiplication comes before the division
        // so no precision is lost: with 10/3600 inch units, n = 360 moves one inch.
        MoveRight(n * POSITION_UNITS_PER_INCH * modes_.units.horizontal / modes_.units.base, Here(), "ESC \\");
        Consume(4);
        return Step::Done;
    }
    case Protocol::RASTER_BLOCK:
        return StepRasterHeader();
    case Protocol::FACTORY:
        return StepFactory();
    default:
        Error(Here(), "unknown command ESC " + Hex(At(1)));
        Consume(2);
        return Step::Done;
    }
}

// The header holds the letter at byte 2 and the parameter count at bytes 3-4; n parameter bytes
// follow.
StreamInterpreter::Step StreamInterpreter::StepParenthesis()
{
    if (!Have(Protocol::EXTENDED_HEADER_SIZE))
        return Step::NeedMore;
    const std::size_t offset = Here();
    const std::uint8_t command = At(2);
    const std::size_t n = ReadWord(Pending(), 3);
    // An unknown letter is reported below, once its parameters are skipped.
    const bool lengthRight = !Protocol::IsExtendedLetter(command) || Protocol::IsExtendedCount(command, n);
    const std::string name = std::string("ESC (") + static_cast<char>(command);
    if (!lengthRight) {
        // The parameters cannot be trusted either: read on right after the header.
        Error(offset, name + " with " + std::to_string(n) + " parameter bytes");
        Consume(Protocol::EXTENDED_HEADER_SIZE);
        return Step::Done;
    }
    if (!Have(Protocol::EXTENDED_HEADER_SIZE + n))
        return Step::NeedMore;
    const std::span<const std::uint8_t> p = Pending().subspan(Protocol::EXTENDED_HEADER_SIZE, n);
    switch (command) {
    case Protocol::GRAPHICS_MODE.letter:
        if (p[0] == Protocol::GRAPHICS_ON)
            modes_.graphics = true;
        else
            Error(offset, name + " with mode " + Hex(p[0]));
        break;
    case Protocol::UNIT.letter:
        // The short form gives one byte over 3600 for both directions; the long form gives its own
        // base at bytes 3-4 and separate vertical and horizontal bytes.
        if (n == Protocol::UNIT.count)
            UseUnits({3600, p[0], p[0]}, offset);
        else
            UseUnits({ReadWord(p, 3), p[1], p[2]}, offset);
        break;
    case Protocol::MOVE_VERTICAL.letter:
        // Moves down relative to the current position, in vertical/base inch units.
        MoveDown(std::int64_t{ReadWord(p, 0)} * POSITION_UNITS_PER_INCH * modes_.units.vertical / modes_.units.base,
                 offset, "ESC (v");
        break;
    case Protocol::DOT_SIZE.letter:
        if (p[0] == 0)
            modes_.dotSize = p[1];
        else
            Error(offset, name + " with first byte " + Hex(p[0]));
        break;
    case Protocol::COLOR_MODE.letter:
        if (p[0] == 0)
            modes_.colorMode = p[1];
        else
            Error(offset, name + " with first byte " + Hex(p[0]));
        break;
    case Protocol::RESOLUTION.letter:
        UseResolution({ReadWord(p, 0), p[2], p[3]}, offset);
        break;
    case Protocol::REMOTE_ENTER.letter:
        // Remote mode starts only when the parameters match the expected bytes exactly.
        if (std::equal(p.begin(), p.end(), Protocol::REMOTE_ENTER_PARAMETERS.begin()))
            remote_ = true;
        else
            Error(offset, "remote mode enter sequence garbled");
        break;
    default:
        Error(offset, "unknown command " + name);
        break;
    }
    Consume(Protocol::EXTENDED_HEADER_SIZE + n);
    return Step::Done;
}

// The header is consumed before any check, so a bad header never leaves the parser stuck.
StreamInterpreter::Step StreamInterpreter::StepRasterHeader()
{
    if (!Have(Protocol::RASTER_HEADER_SIZE))
        return Step::NeedMore;
    const std::size_t offset = Here();
    const std::uint8_t color = At(2);
    const std::uint8_t compression = At(3);
    const std::uint8_t bits = At(4);
    const std::uint16_t bytesPerLine = ReadWord(Pending(), 5);
    const std::uint16_t lines = ReadWord(Pending(), 7);
    Consume(Protocol::RASTER_HEADER_SIZE);
    if (compression != Protocol::RUN_LENGTH_CODED) {
        // Without the run coding the data's length is unknown: read on as commands.
        Error(offset, "raster block with compression " + Hex(compression));
        return Step::Done;
    }
    Raster raster;
    raster.offset = offset;
    // Run-length data expands to bytesPerLine times lines bytes; this count, not the coded length,
    // tells where the block ends.
    raster.remaining = std::size_t{bytesPerLine} * lines;
    raster.valid = true;
    if (!Protocol::IsColorByte(color)) {
        Error(offset, "raster block with colour byte " + Hex(color));
        raster.valid = false;
    }
    if (bits != 1 && bits != 2) {
        Error(offset, "raster block with " + std::to_string(bits) + " bits per pixel");
        raster.valid = false;
    }
    // An empty block opens no raster mode, adds no band and leaves the position unchanged.
    if (raster.remaining == 0)
        return Step::Done;
    // RoomOnSheet is reached only for a valid band on the paper, so off-paper bands never fill the
    // sheet or raise its error.
    raster.keep = raster.valid && OnPaper({x_, y_}) && RoomOnSheet(sizeof(PrintedBand), offset);
    PrintedBand& band = raster.band;
    band.color = color;
    band.bits = bits;
    band.bytesPerLine = bytesPerLine;
    band.lines = lines;
    band.commanded = {x_, y_};
    band.units = modes_.units;
    band.x = modes_.units.ToHorizontal(x_);
    band.y = modes_.units.ToVertical(y_);
    band.direction = modes_.direction;
    band.dotSize = modes_.dotSize;
    band.colorMode = modes_.colorMode;
    band.resolution = modes_.resolution;
    if (raster.keep) {
        // The landing shift comes first; any axis the mechanics' placement gives overrides it, and
        // an axis it leaves empty keeps the shifted value.
        band.at = Landed(mechanics_.Landing(band));
        band.lean = mechanics_.Lean();
        const PrinterActions::Placement placed = mechanics_.Placed(band);
        band.at = {placed.x.value_or(band.at.x), placed.y.value_or(band.at.y)};
    }
    raster_ = std::move(raster);
    return Step::Done;
}

// A counter byte starts each run: a literal run is the counter followed by its length in bytes, a
// repeated run is the counter and one byte copied length times.
StreamInterpreter::Step StreamInterpreter::StepRasterData()
{
    Raster& raster = *raster_;
    const std::uint8_t counter = At(0);
    const bool literal = Protocol::IsLiteralRun(counter);
    const std::size_t length = Protocol::RunLength(counter);
    const std::size_t size = literal ? 1 + length : 2;
    if (!Have(size))
        return Step::NeedMore;
    // A run longer than what the block has left ends the block, and the bytes after it are read as
    // commands again.
    if (length > raster.remaining) {
        Error(raster.offset,
              "raster data runs past its block: a run of " + std::to_string(length) + " bytes at offset "
                  + std::to_string(Here()) + " with " + std::to_string(raster.remaining) + " left");
        Consume(size);
        raster_.reset();
        return Step::Done;
    }
    if (raster.keep) {
        if (literal) {
            for (std::size_t i = 0; i < length; ++i)
                raster.band.runs.Append(1, At(1 + i));
        } else {
            raster.band.runs.Append(static_cast<std::uint32_t>(length), At(1));
        }
        // Checked after each run, since the band grows run by run; once it no longer fits, the
        // whole band is dropped, not just its tail.
        if (!RoomOnSheet(raster.band.KeptBytes(), raster.offset)) {
            raster.keep = false;
            raster.band.runs.clear();
        }
    }
    // Work time counts every expanded byte, kept or not.
    workUs_ += static_cast<std::int64_t>(length) * RASTER_BYTE_US;
    raster.remaining -= length;
    Consume(size);
    if (raster.remaining == 0)
        EndBand();
    return Step::Done;
}

void StreamInterpreter::EndBand()
{
    // A valid band moves the position even when it was not kept, such as when the sheet is full.
    if (raster_->valid) {
        // The print position moves on to the right end of the band; what
        // lies past the paper's edge is not printed.
        x_ = std::min(x_ + raster_->band.Width(), PrinterLimits::PAPER_WIDTH);
    }
    if (raster_->keep)
        page_.AddBand(std::move(raster_->band));
    raster_.reset();
}

// ESC | with the mark byte, a count word at bytes 3-4 counting from FACTORY_COUNT_FROM, a two-byte
// key at 5-6, the code at 7 and two check bytes at 8-9, then arguments.
StreamInterpreter::Step StreamInterpreter::StepFactory()
{
    if (!Have(Protocol::FACTORY_COUNT_FROM))
        return Step::NeedMore;
    const std::size_t offset = Here();
    if (At(2) != Protocol::FACTORY_MARK) {
        Error(offset, "ESC | followed by " + Hex(At(2)));
        Consume(2);
        return Step::Done;
    }
    const std::size_t counted = ReadWord(Pending(), 3);
    std::size_t skip = Protocol::FACTORY_COUNT_FROM + counted;
    std::string fault;
    // A total shorter than the header is still skipped as counted, so parsing goes on after it.
    if (skip < Protocol::FACTORY_HEADER_SIZE) {
        fault = "factory command of " + std::to_string(skip) + " bytes is too short";
    } else {
        if (!Have(Protocol::FACTORY_HEADER_SIZE))
            return Step::NeedMore;
        const std::uint8_t code = At(7);
        const auto length = Protocol::FactoryLength(code);
        if (At(5) != FACTORY_KEY_1 || At(6) != FACTORY_KEY_2)
            fault = "factory command with a wrong key";
        else if (At(8) != Protocol::FactoryComplement(code) || At(9) != Protocol::FactoryRotated(code))
            fault = "factory command code bytes do not agree";
        else if (!length)
            fault = "unknown factory command " + Hex(code);
        else if (*length != skip) {
            // Trust the code over a garbled length field.
            fault = "factory command " + Hex(code) + " of " + std::to_string(skip) + " bytes, not "
                + std::to_string(*length);
            skip = *length;
        }
    }
    // A faulty command is still skipped whole, using its code's length when that is known, so the
    // bytes after it are read as commands.
    if (!Have(skip))
        return Step::NeedMore;
    if (fault.empty())
        FactoryCommand(At(7), Pending().subspan(Protocol::FACTORY_HEADER_SIZE, skip - Protocol::FACTORY_HEADER_SIZE),
                       offset);
    else
        Error(offset, fault);
    Consume(skip);
    return Step::Done;
}

// Only commands carried out are recorded in factoryCommands_; rejected ones return before the
// record is made.
void StreamInterpreter::FactoryCommand(std::uint8_t code, std::span<const std::uint8_t> args, std::size_t offset)
{
    switch (code) {
    case Protocol::FACTORY_BID_VALUE.code: {
        const auto dotType = Protocol::BidDotTypeOfByte(args[0]);
        const std::uint8_t head = args[1];
        const std::int16_t value = ReadSignedWord(args, 2);
        // The value must fit a signed byte, since it is stored as one: -2 is written as 0xFE,
        // which Matching reads back as -2.
        if (!dotType || (head != Protocol::BID_HEAD_BLACK && head != Protocol::BID_HEAD_COLOR) || value < -128
            || value > 127) {
            Error(offset,
                  "Bi-D value command with dot type " + Hex(args[0]) + ", head " + Hex(args[1]) + ", value "
                      + std::to_string(value));
            return;
        }
        // VSD1, VSD2, VSD2', VSD4 at 0x60-0x63 for black, 0x64-0x67 for colour.
        const int address = 0x60 + (*dotType - DOT_VSD1) + (head == Protocol::BID_HEAD_COLOR ? 4 : 0);
        mechanics_.StoreEeprom(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(value & 0xFF));
        break;
    }
    case Protocol::FACTORY_CLEANING.code:
        if (args[0] == Protocol::CLEANING_HEAD) {
            mechanics_.HoldState(PRINTER_STATE_CLEANING, CLEANING_MS);
        } else if (args[0] == Protocol::CLEANING_INK_CHARGE) {
            mechanics_.HoldState(PRINTER_STATE_CLEANING, INK_CHARGE_MS);
        } else {
            Error(offset, "cleaning command of kind " + std::to_string(args[0]));
            return;
        }
        break;
    case Protocol::FACTORY_CR_HOME.code:
        carriage_ = {};
        break;
    case Protocol::FACTORY_CR_MOVE.code:
        // The carriage is no longer home: the first argument and the signed word at bytes 1-2 give
        // the move.
        carriage_ = {false, args[0], ReadSignedWord(args, 1)};
        break;
    case Protocol::FACTORY_COMMAND_CF.code: {
        const std::uint16_t measured = mechanics_.MeasureCarriageDrive(args[0], ReadSignedWord(args, 2));
        // The measured word is stored little-endian at 0x6C and 0x6D.
        mechanics_.StoreEeprom(0x6C, Protocol::LowByte(measured));
        mechanics_.StoreEeprom(0x6D, Protocol::HighByte(measured));
        break;
    }
    case Protocol::FACTORY_EXCHANGE.code:
        if (!std::equal(args.begin(), args.end(), Protocol::EXCHANGE_ARGUMENTS.begin())) {
            Error(offset, "exchange sequence command with other arguments");
            return;
        }
        mechanics_.StartExchangeSequence();
        break;
    default:
        // Temporary values (PF, carriage, PW sensor) only change how the
        // mechanism moves for a while; the printer keeps nothing of them.
        mechanics_.TemporarySetting(code, args);
        break;
    }
    factoryCommands_.push_back({offset, code, std::vector<std::uint8_t>(args.begin(), args.end())});
}

void StreamInterpreter::LetOldFactoryCommandsGo()
{
    if (factoryCommands_.size() <= MAX_FACTORY_COMMANDS)
        return;
    // Down to three quarters, so the records move once in a while.
    const std::size_t leaving = factoryCommands_.size() - MAX_FACTORY_COMMANDS / 4 * 3;
    factoryCommands_.erase(factoryCommands_.begin(), factoryCommands_.begin() + static_cast<std::ptrdiff_t>(leaving));
    factoryCommandsLetGo_ += leaving;
}

StreamInterpreter::Step StreamInterpreter::StepRemote()
{
    const std::size_t offset = Here();
    // Only the exact exit sequence leaves remote mode by consuming it; any other ESC leaves remote
    // mode unconsumed, so it is parsed again as a normal command.
    if (At(0) == Protocol::ESC) {
        const auto& leave = Protocol::REMOTE_EXIT_SEQUENCE;
        if (!Have(leave.size()))
            return Step::NeedMore;
        if (std::equal(leave.begin(), leave.end(), Pending().begin())) {
            remote_ = false;
            Consume(leave.size());
            return Step::Done;
        }
        // Read the escape again as an ordinary command.
        Error(offset, "remote mode not closed with ESC 00 00 00");
        remote_ = false;
        return Step::Done;
    }
    if (!Have(2))
        return Step::NeedMore;
    // A byte that cannot start a command leaves remote mode without being consumed, and is read
    // again as text.
    if (!IsLetter(At(0)) || !IsLetter(At(1))) {
        Error(offset, "remote mode holds " + Hex(At(0)) + " where a command should be");
        remote_ = false;
        return Step::Done;
    }
    if (!Have(Protocol::REMOTE_HEADER_SIZE))
        return Step::NeedMore;
    // Two letters, a parameter count at bytes 2-3, then that many parameter bytes.
    const std::size_t n = ReadWord(Pending(), 2);
    if (!Have(Protocol::REMOTE_HEADER_SIZE + n))
        return Step::NeedMore;
    RemoteCommand(static_cast<char>(At(0)), static_cast<char>(At(1)),
                  Pending().subspan(Protocol::REMOTE_HEADER_SIZE, n), offset);
    Consume(Protocol::REMOTE_HEADER_SIZE + n);
    return Step::Done;
}

void StreamInterpreter::RemoteCommand(char first, char second, std::span<const std::uint8_t> p, std::size_t offset)
{
    using namespace Protocol;
    const std::string name{first, second};
    if (name == SERIAL_TABLE.name) {
        const std::size_t prefix = SERIAL_TABLE_PREFIX.size();
        if (p.size() != SERIAL_TABLE.count
            || !std::equal(SERIAL_TABLE_PREFIX.begin(), SERIAL_TABLE_PREFIX.end(), p.begin())) {
            Error(offset, "remote command SN garbled");
            return;
        }
        const auto table = p.subspan(prefix, SERIAL_TABLE_SIZE);
        // The table's bytes are summed and compared in their low 16 bits with the word after the
        // table; a table is kept only when both agree.
        unsigned sum = 0;
        for (const std::uint8_t byte : table)
            sum += byte;
        if ((sum & 0xFFFF) != ReadWord(p, prefix + SERIAL_TABLE_SIZE)) {
            Error(offset, "remote command SN with a wrong sum");
            return;
        }
        SerialTableBytes kept{};
        std::copy(table.begin(), table.end(), kept.begin());
        serialTable_ = kept;
    } else if (name == NOZZLE_CHECK.name) {
        if (p.size() != NOZZLE_CHECK.count || !std::equal(p.begin(), p.end(), NOZZLE_CHECK_PARAMETERS.begin())) {
            Error(offset, "remote command NC garbled");
            return;
        }
        NozzleCheck();
    } else if (name == CUT_POSITION.name) {
        const std::size_t prefix = CUT_POSITION_PREFIX.size();
        if (p.size() != CUT_POSITION.count
            || !std::equal(CUT_POSITION_PREFIX.begin(), CUT_POSITION_PREFIX.end(), p.begin())
            || p[prefix + 1] != CUT_POSITION_SUFFIX) {
            Error(offset, "remote command DD garbled");
            return;
        }
        // Stored as a signed byte (0xF0 gives -16) but not used until SV saves it.
        pendingCut_ = static_cast<std::int8_t>(p[prefix]);
    } else if (name == SAVE.name) {
        if (p.size() != SAVE.count) {
            Error(offset, "remote command SV garbled");
            return;
        }
        // SV with no DD since the last reset leaves the saved cut position as it was.
        if (pendingCut_)
            cutPosition_ = pendingCut_;
    } else {
        Error(offset, "unknown remote command " + name);
    }
}

void StreamInterpreter::NozzleCheck()
{
    // One staircase band per ink, side by side, as the printer's own pattern.
    const auto& inks = Protocol::INK_COLORS;
    // One twentieth of an inch between bands and below the pattern.
    static constexpr std::int64_t gap = POSITION_UNITS_PER_INCH / 20;
    const std::size_t offset = Here();
    EndText();
    std::int64_t height = 0;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        PrintedBand band;
        band.source = PrintedBand::Source::NozzleCheck;
        band.color = InkColorByte(inks[i]);
        band.bits = 2;
        band.bytesPerLine = NOZZLE_BYTES_PER_LINE;
        band.lines = NOZZLE_LINES;
        band.resolution = {360, 2, 1};
        band.units = modes_.units;
        // Bands go side by side from the current position, each one band width plus the gap
        // further right.
        band.commanded = {x_ + static_cast<std::int64_t>(i) * (band.Width() + gap), y_};
        band.x = modes_.units.ToHorizontal(band.commanded.x);
        band.y = modes_.units.ToVertical(band.commanded.y);
        band.runs = NozzleCheckRuns();
        const PagePoint shift = mechanics_.Landing(band);
        // Unlike a raster block, the mechanics' placement is not asked here, only the landing
        // shift.
        band.at = {band.commanded.x + shift.x, y_ + std::llround(feedExcess_) + shift.y};
        band.lean = mechanics_.Lean();
        height = band.Height();
        // Each band is checked on its own, so bands past the right edge are dropped while those
        // before them stay.
        if (OnPaper(band.commanded) && RoomOnSheet(band.KeptBytes(), offset))
            page_.AddBand(std::move(band));
    }
    x_ = 0;
    // All bands share one height, so the last band's height moves the paper past the whole
    // pattern.
    MoveDown(height + gap, offset, "the nozzle check");
    workUs_ += NOZZLE_CHECK_US;
}

void StreamInterpreter::PutCharacter(std::uint8_t ch)
{
    // Characters off the paper are dropped; once the position is clamped to the right edge, every
    // later character on that line is dropped too.
    if (!OnPaper({x_, y_}))
        return;
    // A run takes its landing and position from its first character; later characters only extend
    // its text.
    if (!text_) {
        PrintedText text;
        text.at = Landed(mechanics_.TextLanding());
        text.units = modes_.units;
        text.x = modes_.units.ToHorizontal(x_);
        text.y = modes_.units.ToVertical(y_);
        text_ = std::move(text);
    }
    text_->text += static_cast<char>(ch);
    x_ = std::min(x_ + CHARACTER_WIDTH, PrinterLimits::PAPER_WIDTH);
}

void StreamInterpreter::EndText()
{
    if (!text_)
        return;
    // A text run that does not fit in the sheet's memory is dropped whole.
    if (RoomOnSheet(text_->KeptBytes(), Here()))
        page_.AddText(std::move(*text_));
    text_.reset();
}

void StreamInterpreter::EjectPage()
{
    EndText();
    // The cut is placed where the paper really is, feed excess included; the mechanics may
    // decline, and then the sheet has no cut.
    if (const auto cut = mechanics_.CutAt(y_ + std::llround(feedExcess_)))
        page_.SetCut(*cut);
    mechanics_.EjectPage(std::move(page_));
    // Everything per sheet starts over: the feed error, the full flag and the position.
    page_ = PrintedPage{};
    feedExcess_ = 0.0;
    sheetFull_ = false;
    x_ = 0;
    y_ = 0;
    workUs_ += FORM_FEED_US;
}
