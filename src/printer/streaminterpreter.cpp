/*
 * Turns a printer byte stream, fed in pieces of any size, into page content and mechanism actions.
 * Feed appends to buffer_ and Parse hands the next byte to StepRasterData, StepRemote or StepText,
 * depending on whether a raster block or remote mode is open. Each step either consumes one whole
 * command or returns NeedMore, which leaves the partial command for the next Feed. Characters
 * collect into a PrintedText and raster runs into a PrintedBand, and both are added to page_; a
 * form feed hands page_ to the mechanics. Factory and remote commands act through mechanics_ or
 * set fields, and problems go to errors_ with the offset that Here() gives.
 */
#include "streaminterpreter.h"

#include <algorithm>
#include <cstdio>

#include "link/linktypes.h"
#include "link/printerstatusrecord.h"

namespace {

// Keeps only the low 16 bits and prints at least two upper-case hex digits, so 0x1B gives "0x1B"
// and 0x1234 gives "0x1234", which fits in the 8-byte buffer.
std::string Hex(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFFFu);
    return text;
}

// Little-endian: bytes 0x34 0x12 give 0x1234. There is no bounds check, so callers must ensure
// that at + 1 is inside the span.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Reads the same two bytes as two's complement, so 0xFF 0xFF gives -1.
std::int16_t SignedWord(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::int16_t>(Word(bytes, at));
}

// The colour bytes a raster header may carry; any other value makes the block's band be dropped.
bool IsColorByte(std::uint8_t color)
{
    switch (color) {
    case 0x00: case 0x01: case 0x02: case 0x04: case 0x10: case 0x11: case 0x12:
        return true;
    default:
        return false;
    }
}

// Remote-mode command names are two upper-case ASCII letters.
bool IsLetter(std::uint8_t ch)
{
    return ch >= 'A' && ch <= 'Z';
}

// Total length of each factory command the printer knows.
std::optional<std::size_t> FactoryLength(std::uint8_t code)
{
    // The lengths count the whole command from ESC onwards and are compared with 5 plus the length
    // field; arguments are the bytes after the first 10, so 0x82 gets 27 - 10 = 17 argument bytes.
    switch (code) {
    case 0x00: return 14;
    case 0x84: return 11;
    case 0x81: return 10;
    case 0x50: return 10;
    case 0x04: return 11;
    case 0xC4: return 14;
    case 0xC5: return 14;
    case 0xCF: return 14;
    case 0xD1: return 11;
    case 0xF1: return 16;
    case 0xF2: return 11;
    case 0x82: return 27;
    default: return std::nullopt;
    }
}

// The only argument bytes that command 0x82 accepts, compared one by one.
constexpr std::uint8_t ExchangeArguments[17] = {0x00, 0x00, 0xA6, 0x0C, 0x01, 0x00, 0x00, 0xA6, 0x0C,
                                                 0x05, 0x00, 0x00, 0xA6, 0x0C, 0x05, 0xFF, 0x08};

// The 8 parameter bytes that ESC (R must carry to enter remote mode.
constexpr std::uint8_t RemoteEnter[8] = {0x00, 'R', 'E', 'M', 'O', 'T', 'E', '1'};

// Merges with the last run when the value is the same: adding (3, 0xFF) after (6, 0xFF) gives one
// run (9, 0xFF). Runs built only through here therefore never have two neighbours with equal
// values.
void AppendRun(std::vector<RasterRun>& runs, std::uint32_t length, std::uint8_t value)
{
    if (!runs.empty() && runs.back().value == value)
        runs.back().length += length;
    else
        runs.push_back({length, value});
}

} // namespace

StreamInterpreter::StreamInterpreter(PrinterMechanics& mechanics)
    : mechanics_(mechanics)
{
}

void StreamInterpreter::Feed(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    // Commands may be split anywhere across calls; Parse keeps an unfinished tail in buffer_.
    Parse();
}

void StreamInterpreter::Parse()
{
    // Every step either consumes bytes, changes mode or returns NeedMore, so the loop advances. A
    // step that only leaves remote mode consumes nothing, and the same byte is then read again as
    // text.
    while (pos_ < buffer_.size()) {
        Step step;
        if (raster_)
            step = StepRasterData();
        else if (remote_)
            step = StepRemote();
        else
            step = StepText();
        if (step == Step::NeedMore)
            break;
    }
    // Drops the consumed bytes and keeps the unfinished tail. base_ grows by the same amount, so
    // offsets stay counted from the start of the stream.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_));
    base_ += pos_;
    pos_ = 0;
}

void StreamInterpreter::Finish()
{
    if (raster_) {
        // The error is reported at the start of the raster block, not at the end of the stream.
        Error(raster_->offset, "raster block cut off with " + std::to_string(raster_->remaining) + " bytes missing");
        raster_.reset();
    } else if (pos_ < buffer_.size()) {
        Error(Here(), "command cut off after " + std::to_string(buffer_.size() - pos_) + " bytes");
    }
    // Leftover bytes are reported once above and then thrown away.
    base_ += buffer_.size();
    buffer_.clear();
    pos_ = 0;
    if (remote_) {
        Error(Here(), "stream ended in remote mode");
        remote_ = false;
    }
    // Pending text goes onto page_, but the page itself is not ejected.
    EndText();
}

// Returns to the initial modes and the left margin; y_, page_ and the recorded errors and factory
// commands are left as they are.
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

std::int64_t StreamInterpreter::TakeWorkUs()
{
    // Work time adds up between calls; taking it clears it, so each amount is counted by the
    // caller once.
    const std::int64_t work = workUs_;
    workUs_ = 0;
    return work;
}

void StreamInterpreter::Error(std::size_t offset, std::string message)
{
    errors_.push_back({offset, std::move(message)});
}

StreamInterpreter::Step StreamInterpreter::StepText()
{
    // Parse only calls this while pos_ < buffer_.size(), so At(0) exists.
    const std::uint8_t b = At(0);
    switch (b) {
    case 0x1B:
        return StepEscape();
    case 0x0D:
        // CR only returns to the left margin; LF does the same and also moves down one
        // LINE_SPACING.
        EndText();
        x_ = 0;
        break;
    case 0x0A:
        EndText();
        x_ = 0;
        y_ += LINE_SPACING;
        break;
    case 0x0C:
        EjectPage();
        break;
    default:
        // Zero bytes end the captions; other control bytes mean nothing here.
        if (b >= 0x20)
            PutCharacter(b);
        break;
    }
    // Every byte except ESC is one byte long, including control bytes that are ignored.
    Consume(1);
    return Step::Done;
}

StreamInterpreter::Step StreamInterpreter::StepEscape()
{
    if (!Have(2))
        return Step::NeedMore;
    // Any escape closes the current caption, so text after it starts a new caption at the position
    // the command leaves.
    EndText();
    switch (At(1)) {
    case '@':
        // ESC @ resets modes and x_ but keeps y_ and the page.
        modes_ = {};
        x_ = 0;
        Consume(2);
        return Step::Done;
    case '(':
        return StepParenthesis();
    case 'U':
        if (!Have(3))
            return Step::NeedMore;
        // The direction byte is stored unchecked and later copied into each band.
        modes_.direction = At(2);
        Consume(3);
        return Step::Done;
    case '<':
        x_ = 0;
        Consume(2);
        return Step::Done;
    case '\\': {
        if (!Have(4))
            return Step::NeedMore;
        const std::int64_t n = At(2) | (At(3) << 8);
        x_ += n * POSITION_UNITS_PER_INCH * modes_.units.horizontal / modes_.units.base;
        Consume(4);
        return Step::Done;
    }
    case 'i':
        return StepRasterHeader();
    case '|':
        return StepFactory();
    default:
        // Only ESC and the unknown code byte are skipped; whatever follows is read as new input.
        Error(Here(), "unknown command ESC " + Hex(At(1)));
        Consume(2);
        return Step::Done;
    }
}

StreamInterpreter::Step StreamInterpreter::StepParenthesis()
{
    if (!Have(5))
        return Step::NeedMore;
    const std::size_t offset = Here();
    const std::uint8_t command = At(2);
    // The header is ESC ( c nL nH, followed by n parameter bytes.
    const std::size_t n = At(3) | (At(4) << 8);
    bool lengthRight = true;
    // Commands listed here must carry exactly the parameter counts shown. Unknown commands accept
    // any n and are skipped whole below.
    switch (command) {
    case 'G': lengthRight = n == 1; break;
    case 'U': lengthRight = n == 1 || n == 5; break;
    case 'v': case 'e': case 'K': lengthRight = n == 2; break;
    case 'D': lengthRight = n == 4; break;
    case 'R': lengthRight = n == 8; break;
    default: break;
    }
    const std::string name = std::string("ESC (") + static_cast<char>(command);
    if (!lengthRight) {
        // The parameters cannot be trusted either: read on right after the header.
        Error(offset, name + " with " + std::to_string(n) + " parameter bytes");
        Consume(5);
        return Step::Done;
    }
    if (!Have(5 + n))
        return Step::NeedMore;
    // Have(5 + n) above guarantees that all n parameter bytes are in buffer_.
    const std::span<const std::uint8_t> p(buffer_.data() + pos_ + 5, n);
    switch (command) {
    case 'G':
        if (p[0] == 1)
            modes_.graphics = true;
        else
            Error(offset, name + " with mode " + Hex(p[0]));
        break;
    case 'U':
        if (n == 1 && p[0] != 0)
            modes_.units = {3600, p[0], p[0]};
        else if (n == 5 && p[1] != 0 && p[2] != 0 && Word(p, 3) != 0)
            modes_.units = {Word(p, 3), p[1], p[2]};
        else
            Error(offset, name + " with a zero unit");
        break;
    case 'v':
        // Moves down only, since the word is unsigned, in units of vertical/base inch.
        y_ += std::int64_t{Word(p, 0)} * POSITION_UNITS_PER_INCH * modes_.units.vertical / modes_.units.base;
        break;
    case 'e':
        if (p[0] == 0)
            modes_.dotSize = p[1];
        else
            Error(offset, name + " with first byte " + Hex(p[0]));
        break;
    case 'K':
        if (p[0] == 0)
            modes_.colorMode = p[1];
        else
            Error(offset, name + " with first byte " + Hex(p[0]));
        break;
    case 'D':
        if (Word(p, 0) != 0 && p[2] != 0 && p[3] != 0)
            modes_.resolution = {Word(p, 0), p[2], p[3]};
        else
            Error(offset, name + " with a zero resolution");
        break;
    case 'R':
        if (std::equal(p.begin(), p.end(), std::begin(RemoteEnter)))
            remote_ = true;
        else
            Error(offset, "remote mode enter sequence garbled");
        break;
    default:
        Error(offset, "unknown command " + name);
        break;
    }
    // The whole command is consumed even when its contents were refused.
    Consume(5 + n);
    return Step::Done;
}

StreamInterpreter::Step StreamInterpreter::StepRasterHeader()
{
    // The header is ESC i, colour, compression, bits per pixel, then bytes per line and line count
    // as little-endian words: 9 bytes.
    if (!Have(9))
        return Step::NeedMore;
    const std::size_t offset = Here();
    const std::uint8_t color = At(2);
    const std::uint8_t compression = At(3);
    const std::uint8_t bits = At(4);
    const std::uint16_t bytesPerLine = static_cast<std::uint16_t>(At(5) | (At(6) << 8));
    const std::uint16_t lines = static_cast<std::uint16_t>(At(7) | (At(8) << 8));
    Consume(9);
    if (compression != 1) {
        // Without the run coding the data's length is unknown: read on as commands.
        Error(offset, "raster block with compression " + Hex(compression));
        return Step::Done;
    }
    Raster raster;
    raster.offset = offset;
    // Computed in size_t because 65535 bytes times 65535 lines does not fit in 16 bits.
    raster.remaining = std::size_t{bytesPerLine} * lines;
    // A block with a bad colour or bit depth is still read to its end so that parsing stays in
    // step, but its band is not kept.
    raster.keep = true;
    if (!IsColorByte(color)) {
        Error(offset, "raster block with colour byte " + Hex(color));
        raster.keep = false;
    }
    if (bits != 1 && bits != 2) {
        Error(offset, "raster block with " + std::to_string(bits) + " bits per pixel");
        raster.keep = false;
    }
    // An empty block has no data and adds no band; x_ does not move.
    if (raster.remaining == 0)
        return Step::Done;
    PrintedBand& band = raster.band;
    band.color = color;
    band.bits = bits;
    band.bytesPerLine = bytesPerLine;
    band.lines = lines;
    // The band keeps its position both in position units and converted to the current units.
    band.at = {x_, y_};
    band.units = modes_.units;
    band.x = modes_.units.ToHorizontal(x_);
    band.y = modes_.units.ToVertical(y_);
    band.direction = modes_.direction;
    band.dotSize = modes_.dotSize;
    band.colorMode = modes_.colorMode;
    band.resolution = modes_.resolution;
    raster_ = std::move(raster);
    return Step::Done;
}

StreamInterpreter::Step StreamInterpreter::StepRasterData()
{
    Raster& raster = *raster_;
    const std::uint8_t counter = At(0);
    const bool literal = counter < 0x80;
    // Run coding: a counter below 0x80 is followed by counter + 1 literal bytes; any other counter
    // repeats one byte 257 - counter times. For example, 0x05 means 6 bytes (7 consumed), 0xFE
    // means 3 copies (2 consumed) and 0x80 means 129 copies.
    const std::size_t length = literal ? std::size_t{counter} + 1 : 257 - std::size_t{counter};
    const std::size_t size = literal ? 1 + length : 2;
    if (!Have(size))
        return Step::NeedMore;
    // A run longer than what is left drops the whole block without adding its band, and the bytes
    // after it are read as commands.
    if (length > raster.remaining) {
        Error(raster.offset, "raster data runs past its block: a run of " + std::to_string(length) + " bytes at offset "
                                 + std::to_string(Here()) + " with " + std::to_string(raster.remaining) + " left");
        Consume(size);
        raster_.reset();
        return Step::Done;
    }
    if (raster.keep) {
        if (literal) {
            for (std::size_t i = 0; i < length; ++i)
                AppendRun(raster.band.runs, 1, At(1 + i));
        } else {
            AppendRun(raster.band.runs, static_cast<std::uint32_t>(length), At(1));
        }
    }
    // Work time is counted for dropped bands as well.
    workUs_ += static_cast<std::int64_t>(length) * RASTER_BYTE_US;
    raster.remaining -= length;
    Consume(size);
    // The band is closed as soon as its last byte arrives, not when the next command arrives.
    if (raster.remaining == 0)
        EndBand();
    return Step::Done;
}

void StreamInterpreter::EndBand()
{
    if (raster_->keep) {
        // The print position moves on to the right end of the band.
        x_ += raster_->band.Width();
        page_.AddBand(std::move(raster_->band));
    }
    raster_.reset();
}

StreamInterpreter::Step StreamInterpreter::StepFactory()
{
    // The layout is ESC | 00 nL nH, then the key bytes, the code, its complement, its rotated copy
    // and the arguments from byte 10 on.
    if (!Have(5))
        return Step::NeedMore;
    const std::size_t offset = Here();
    if (At(2) != 0x00) {
        Error(offset, "ESC | followed by " + Hex(At(2)));
        // With a wrong third byte only ESC | is skipped.
        Consume(2);
        return Step::Done;
    }
    const std::size_t counted = At(3) | (At(4) << 8);
    std::size_t skip = 5 + counted;
    std::string fault;
    // A length field under 5 cannot hold the key and code bytes; the 5 + counted bytes are still
    // skipped.
    if (counted < 5) {
        fault = "factory command of " + std::to_string(skip) + " bytes is too short";
    } else {
        if (!Have(10))
            return Step::NeedMore;
        const std::uint8_t code = At(7);
        // The code rotated right by one bit: 0x81 gives 0xC0 and 0x84 gives 0x42.
        const auto rotated = static_cast<std::uint8_t>((code >> 1) | ((code & 1) << 7));
        const auto length = FactoryLength(code);
        if (At(5) != FACTORY_KEY_1 || At(6) != FACTORY_KEY_2)
            fault = "factory command with a wrong key";
        else if (At(8) != (code ^ 0xFF) || At(9) != rotated)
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
    // Faulty commands also wait until all skip bytes have arrived, so their bodies are skipped
    // rather than read as commands.
    if (!Have(skip))
        return Step::NeedMore;
    if (fault.empty())
        FactoryCommand(At(7), std::span<const std::uint8_t>(buffer_.data() + pos_ + 10, skip - 10), offset);
    else
        Error(offset, fault);
    Consume(skip);
    return Step::Done;
}

void StreamInterpreter::FactoryCommand(std::uint8_t code, std::span<const std::uint8_t> args, std::size_t offset)
{
    // Each command acts first and is then recorded; an argument error returns before the record is
    // made.
    switch (code) {
    case 0x00: {
        // Dot type bytes 1, 2, 4, 3 are VSD1, VSD2, VSD2', VSD4: addresses in that order.
        static constexpr int rowOfDotByte[5] = {-1, 0, 1, 3, 2};
        // Dot byte 4 with head 1 gives row 2, address 0x62; dot byte 3 with head 2 gives row 3 +
        // 4, address 0x67.
        const int row = args[0] <= 4 ? rowOfDotByte[args[0]] : -1;
        const std::int16_t value = SignedWord(args, 2);
        if (row < 0 || (args[1] != 1 && args[1] != 2) || value < -128 || value > 127) {
            Error(offset, "Bi-D value command with dot type " + Hex(args[0]) + ", head " + Hex(args[1]) + ", value "
                              + std::to_string(value));
            return;
        }
        const int address = 0x60 + row + (args[1] == 2 ? 4 : 0);
        // Only the low byte is stored, so -1 is written as 0xFF.
        mechanics_.StoreEeprom(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(value & 0xFF));
        break;
    }
    case 0x84:
        // Kinds 3 and 12 both show the cleaning state but for different times; any other kind is
        // refused.
        if (args[0] == 3) {
            mechanics_.HoldState(PRINTER_STATE_CLEANING, CLEANING_MS);
        } else if (args[0] == 12) {
            mechanics_.HoldState(PRINTER_STATE_CLEANING, INK_CHARGE_MS);
        } else {
            Error(offset, "cleaning command of kind " + std::to_string(args[0]));
            return;
        }
        break;
    case 0x81:
        // 0x81 clears the carriage settings; 0xC4 fills them with false, args[0] and the signed
        // word in args 1-2.
        carriage_ = {};
        break;
    case 0xC4:
        carriage_ = {false, args[0], SignedWord(args, 1)};
        break;
    case 0xCF: {
        // A drive measurement near the asked value, a little different each time.
        static constexpr int jitter[5] = {0, 2, -1, 1, -2};
        const int bias = args[0] == 4 ? 3 : (args[0] == 3 ? -2 : 0);
        // Example: args[0] = 4 with an asked value of 1000 on the first call gives 1000 + 3 + 0 =
        // 1003 = 0x03EB, so 0x6C gets 0xEB and 0x6D gets 0x03. measurements_ advances on each
        // call, so the jitter repeats every 5 calls.
        const int measured = std::clamp(SignedWord(args, 2) + bias + jitter[measurements_++ % 5], 0, 0xFFFF);
        mechanics_.StoreEeprom(0x6C, static_cast<std::uint8_t>(measured & 0xFF));
        mechanics_.StoreEeprom(0x6D, static_cast<std::uint8_t>(measured >> 8));
        break;
    }
    case 0x82:
        if (!std::equal(args.begin(), args.end(), std::begin(ExchangeArguments))) {
            Error(offset, "exchange sequence command with other arguments");
            return;
        }
        // Only the exact argument bytes start the exchange sequence.
        mechanics_.StartExchangeSequence();
        break;
    default:
        // Temporary values (PF, carriage, PW sensor) only change how the
        // mechanism moves; nothing to keep beyond the record.
        break;
    }
    // Commands of the default branch are recorded too; VirtualPrinter::CountCleanings walks this
    // list.
    factoryCommands_.push_back({offset, code, std::vector<std::uint8_t>(args.begin(), args.end())});
}

StreamInterpreter::Step StreamInterpreter::StepRemote()
{
    // Remote commands are two letters, a little-endian length word and that many parameter bytes;
    // ESC 00 00 00 leaves remote mode.
    const std::size_t offset = Here();
    if (At(0) == 0x1B) {
        if (!Have(4))
            return Step::NeedMore;
        if (At(1) == 0 && At(2) == 0 && At(3) == 0) {
            remote_ = false;
            Consume(4);
            return Step::Done;
        }
        // Read the escape again as an ordinary command.
        Error(offset, "remote mode not closed with ESC 00 00 00");
        remote_ = false;
        return Step::Done;
    }
    if (!Have(2))
        return Step::NeedMore;
    // Remote mode ends without consuming, so the unexpected byte is read again in text mode.
    if (!IsLetter(At(0)) || !IsLetter(At(1))) {
        Error(offset, "remote mode holds " + Hex(At(0)) + " where a command should be");
        remote_ = false;
        return Step::Done;
    }
    if (!Have(4))
        return Step::NeedMore;
    const std::size_t n = At(2) | (At(3) << 8);
    if (!Have(4 + n))
        return Step::NeedMore;
    RemoteCommand(static_cast<char>(At(0)), static_cast<char>(At(1)),
                  std::span<const std::uint8_t>(buffer_.data() + pos_ + 4, n), offset);
    Consume(4 + n);
    return Step::Done;
}

void StreamInterpreter::RemoteCommand(char first, char second, std::span<const std::uint8_t> p, std::size_t offset)
{
    const std::string name{first, second};
    if (name == "SN") {
        if (p.size() != 46 || p[0] != 0x00 || p[1] != 0x04) {
            Error(offset, "remote command SN garbled");
            return;
        }
        // The sum is the 16-bit total of bytes 2-43, compared with the little-endian word in bytes
        // 44-45. For example, 42 bytes of 0x10 sum to 0x02A0.
        unsigned sum = 0;
        for (std::size_t i = 2; i < 44; ++i)
            sum += p[i];
        if ((sum & 0xFFFF) != Word(p, 44)) {
            Error(offset, "remote command SN with a wrong sum");
            return;
        }
        std::array<std::uint8_t, 42> table{};
        std::copy(p.begin() + 2, p.begin() + 44, table.begin());
        serialTable_ = table;
    } else if (name == "NC") {
        if (p.size() != 2 || p[0] != 0 || p[1] != 0) {
            Error(offset, "remote command NC garbled");
            return;
        }
        NozzleCheck();
    } else if (name == "DD") {
        if (p.size() != 5 || p[0] != 0x00 || p[1] != 0x10 || p[2] != 0x00 || p[4] != 0x02) {
            Error(offset, "remote command DD garbled");
            return;
        }
        // The byte is read as signed, so 0xFE is -2. It is only a pending value; SV copies it to
        // cutPosition_.
        pendingCut_ = static_cast<std::int8_t>(p[3]);
    } else if (name == "SV") {
        if (!p.empty()) {
            Error(offset, "remote command SV garbled");
            return;
        }
        // SV with no earlier DD changes nothing.
        if (pendingCut_)
            cutPosition_ = pendingCut_;
    } else {
        Error(offset, "unknown remote command " + name);
    }
}

void StreamInterpreter::NozzleCheck()
{
    // One staircase band per ink, side by side, as the printer's own pattern.
    static constexpr std::uint8_t colors[] = {0x00, 0x10, 0x02, 0x12, 0x01, 0x11, 0x04};
    static constexpr std::uint16_t bytesPerLine = 24;
    static constexpr std::uint16_t lines = 48;
    static constexpr std::int64_t gap = POSITION_UNITS_PER_INCH / 20;
    // Text before the pattern is closed, so a caption does not continue across it.
    EndText();
    std::int64_t height = 0;
    for (std::size_t i = 0; i < std::size(colors); ++i) {
        PrintedBand band;
        band.source = PrintedBand::Source::NozzleCheck;
        band.color = colors[i];
        band.bits = 2;
        band.bytesPerLine = bytesPerLine;
        band.lines = lines;
        band.resolution = {360, 2, 1};
        band.units = modes_.units;
        // Bands are laid out left to right from x_, each one a gap of 1/20 inch after the previous
        // one.
        band.at = {x_ + static_cast<std::int64_t>(i) * (band.Width() + gap), y_};
        band.x = modes_.units.ToHorizontal(band.at.x);
        band.y = modes_.units.ToVertical(band.at.y);
        for (std::uint32_t line = 0; line < lines; ++line) {
            const std::uint32_t step = (line / 6) % 4;
            if (step > 0)
                AppendRun(band.runs, step * 6, 0x00);
            AppendRun(band.runs, 6, 0xFF);
            if (const std::uint32_t rest = bytesPerLine - step * 6 - 6; rest > 0)
                AppendRun(band.runs, rest, 0x00);
        }
        height = band.Height();
        page_.AddBand(std::move(band));
    }
    // All bands have the same height, so the last one gives how far to move below the pattern.
    y_ += height + gap;
    x_ = 0;
    workUs_ += NOZZLE_CHECK_US;
}

void StreamInterpreter::PutCharacter(std::uint8_t ch)
{
    // A caption starts at the first character after a break and takes the position and units in
    // force at that moment.
    if (!text_) {
        PrintedText text;
        text.at = {x_, y_};
        text.units = modes_.units;
        text.x = modes_.units.ToHorizontal(x_);
        text.y = modes_.units.ToVertical(y_);
        text_ = std::move(text);
    }
    text_->text += static_cast<char>(ch);
    // Every character advances by the same CHARACTER_WIDTH.
    x_ += CHARACTER_WIDTH;
}

void StreamInterpreter::EndText()
{
    if (!text_)
        return;
    page_.AddText(std::move(*text_));
    text_.reset();
}

void StreamInterpreter::EjectPage()
{
    EndText();
    // The finished page goes to the mechanics and a fresh page starts at the top left.
    mechanics_.EjectPage(std::move(page_));
    page_ = PrintedPage{};
    x_ = 0;
    y_ = 0;
    workUs_ += FORM_FEED_US;
}
