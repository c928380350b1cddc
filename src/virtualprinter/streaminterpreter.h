#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/protocol.h"
#include "virtualprinter/printedpage.h"

// What the data stream can make the printer do besides putting ink on the
// sheet in progress.
class PrinterActions {
public:
    virtual ~PrinterActions() = default;
    virtual void StoreEeprom(std::uint8_t address, std::uint8_t value) = 0;
    // Shows the state (cleaning, ink charge) for that long.
    virtual void HoldState(std::uint8_t state, std::int64_t ms) = 0;
    // The transportation liquid exchange: waits for the roll-paper switch.
    virtual void StartExchangeSequence() = 0;
    virtual void EjectPage(PrintedPage page) = 0;
    // A measurement drive of the carriage; the raw result is what the
    // printer keeps at 0x6C-0x6D.
    virtual std::uint16_t MeasureCarriageDrive(std::uint8_t mode, std::int16_t distance) = 0;

    // Where the mechanism puts ink and paper against where the commands
    // asked for it; a perfect mechanism puts everything where asked.
    // How far from its commanded corner the band's ink lands.
    virtual PagePoint Landing(const PrintedBand&) { return {}; }
    // Where on the sheet the mechanism puts the band's corner itself, on
    // either axis, whatever the commands' position and the paper's moves
    // (the PW sensor pattern prints at the paper edges the printer found).
    struct Placement {
        std::optional<std::int64_t> x;
        std::optional<std::int64_t> y;
    };
    virtual Placement Placed(const PrintedBand&) { return {}; }
    virtual PagePoint TextLanding() { return {}; }
    // How far the head's nozzle rows slant (PrintedBand::lean).
    virtual double Lean() { return 0.0; }
    // How much further than asked the paper goes when moved that far.
    virtual double FeedExcess(std::int64_t) { return 0.0; }
    // A factory command that only changes how the mechanism moves for a
    // while (a trial PF value, the PW sensor pattern's settings).
    virtual void TemporarySetting(std::uint8_t, std::span<const std::uint8_t>) { }
    // Where the sheet is cut when it ends with the paper moved paperAt, if
    // it is cut at all.
    virtual std::optional<std::int64_t> CutAt(std::int64_t) { return std::nullopt; }
};

// A fault in the data stream, at the stream offset of the first byte of
// the command it was found in.
struct ProtocolError {
    std::size_t offset = 0;
    std::string message;
};

// One factory command the printer accepted.
struct FactoryCommandRecord {
    std::size_t offset = 0;
    std::uint8_t code = 0;
    std::vector<std::uint8_t> arguments;
};

struct CarriageState {
    bool home = true;
    std::uint8_t mode = 0;
    std::int16_t position = 0;
};

// Reads the data channel as the printer does: the escape sequences of the
// job writer, plain text with CR, LF and FF, raster blocks in run-length
// form, factory commands (ESC "|") and remote commands between the
// "REMOTE1" enter sequence and ESC 00 00 00.
//
// Commands may arrive split over any number of Feed calls. A block that
// does not decode to exactly bytes-per-line x lines bytes, an unknown or
// malformed command, and a command cut off by Finish are protocol errors;
// reading goes on after them.
//
// It holds to the printer's limits (printerlimits.h): a unit or resolution
// the printer does not have is refused, and a move past the paper's edge
// or the longest sheet stops there; both are protocol errors. Raster data
// and text beyond the paper are dropped silently, as a printer drops data
// past its margins. What it keeps of a sheet has a ceiling.
class StreamInterpreter {
public:
    using SerialTableBytes = std::array<std::uint8_t, Protocol::SERIAL_TABLE_SIZE>;

    static constexpr std::int64_t CLEANING_MS = 60000;
    static constexpr std::int64_t INK_CHARGE_MS = 90000;
    // Printing time the stream asks for, in microseconds.
    static constexpr std::int64_t RASTER_BYTE_US = 2;
    static constexpr std::int64_t FORM_FEED_US = 1000000;
    static constexpr std::int64_t NOZZLE_CHECK_US = 3000000;
    // Text is set 10 characters to the inch, 6 lines to the inch.
    static constexpr std::int64_t CHARACTER_WIDTH = POSITION_UNITS_PER_INCH / 10;
    static constexpr std::int64_t LINE_SPACING = POSITION_UNITS_PER_INCH / 6;
    // Protocol errors kept with their text; beyond them only counted.
    static constexpr std::size_t KEPT_ERRORS = 64;

    explicit StreamInterpreter(PrinterActions& mechanics);

    void Feed(std::span<const std::uint8_t> bytes);
    // The stream ends here: a command still incomplete is truncated.
    void Finish();
    // A printer restart: the partial command, remote mode and the command
    // settings are dropped; the sheet in progress stays.
    void Reset();
    // A new channel (a new negotiation, the power switched off) starts a
    // fresh data stream as a restart does. A command or raster block it cuts
    // off half-received is dropped and kept as an interruption; a sheet with
    // anything on it is ejected.
    void NewChannel();

    // Printing time asked for since the last call.
    std::int64_t TakeWorkUs();

    // The first KEPT_ERRORS protocol errors.
    const std::vector<ProtocolError>& Errors() const { return errors_; }
    // Every protocol error, kept or not.
    std::size_t ErrorCount() const { return errorCount_; }
    void ClearErrors()
    {
        errors_.clear();
        errorCount_ = 0;
        interruptions_.clear();
        interruptionCount_ = 0;
    }
    // Commands a new channel cut off, with what was missing; the first
    // KEPT_ERRORS, and how many in all. The host broke off, so they are no
    // fault of the stream.
    const std::vector<ProtocolError>& Interruptions() const { return interruptions_; }
    std::size_t InterruptionCount() const { return interruptionCount_; }
    // The factory commands read, oldest first: the newest only, once the
    // holder lets the oldest go (LetOldFactoryCommandsGo).
    const std::vector<FactoryCommandRecord>& FactoryCommands() const { return factoryCommands_; }
    static constexpr std::size_t MAX_FACTORY_COMMANDS = 4096;
    // Beyond MAX_FACTORY_COMMANDS the oldest go; how many went so far.
    void LetOldFactoryCommandsGo();
    std::size_t FactoryCommandsLetGo() const { return factoryCommandsLetGo_; }
    const CarriageState& Carriage() const { return carriage_; }
    bool InRemoteMode() const { return remote_; }
    // The cut position last saved with "SV" after "DD".
    std::optional<std::int8_t> CutPosition() const { return cutPosition_; }
    // The paper of the sheet being printed, when the printer knows it.
    void SetPaper(PagePoint size) { page_.SetPaper(size); }
    // The cut position a printer saved before it was switched off.
    void RestoreCutPosition(std::optional<std::int8_t> saved) { cutPosition_ = saved; }
    // The table of the last "SN" command whose sum was right.
    std::optional<SerialTableBytes> SerialTable() const { return serialTable_; }
    const PrintedPage& CurrentPage() const { return page_; }
    PagePoint Position() const { return {x_, y_}; }
    // Stream bytes read so far.
    std::size_t Offset() const { return base_ + pos_; }

private:
    enum class Step {
        Done,
        NeedMore
    };

    struct Modes {
        PrintUnits units;
        RasterResolution resolution;
        std::uint8_t direction = 0;
        std::uint8_t dotSize = 0;
        std::uint8_t colorMode = 0;
        bool graphics = false;
    };

    struct Raster {
        std::size_t offset = 0;
        std::size_t remaining = 0;
        bool valid = false; // false when the header was wrong: decode only to skip
        bool keep = false; // the runs go on the sheet
        PrintedBand band;
    };

    void Parse();
    Step StepText();
    Step StepEscape();
    Step StepParenthesis();
    Step StepRasterHeader();
    Step StepRasterData();
    Step StepFactory();
    Step StepRemote();

    void RemoteCommand(char first, char second, std::span<const std::uint8_t> params, std::size_t offset);
    void FactoryCommand(std::uint8_t code, std::span<const std::uint8_t> args, std::size_t offset);
    void NozzleCheck();

    void Error(std::size_t offset, std::string message);
    void UseUnits(const PrintUnits& units, std::size_t offset);
    void UseResolution(const RasterResolution& resolution, std::size_t offset);
    void MoveRight(std::int64_t distance, std::size_t offset, const char* command);
    void MoveDown(std::int64_t distance, std::size_t offset, const char* command);
    static bool OnPaper(PagePoint at);
    // Where ink asked for at the print position lands, by that shift.
    PagePoint Landed(PagePoint shift) const;
    // False, reported once a sheet, when keeping that many more bytes would
    // pass what the printer keeps of a sheet.
    bool RoomOnSheet(std::size_t bytes, std::size_t offset);
    bool Have(std::size_t n) const { return buffer_.size() - pos_ >= n; }
    std::uint8_t At(std::size_t i) const { return buffer_[pos_ + i]; }
    // The bytes not yet read.
    std::span<const std::uint8_t> Pending() const { return {buffer_.data() + pos_, buffer_.size() - pos_}; }
    std::size_t Here() const { return base_ + pos_; }
    void Consume(std::size_t n) { pos_ += n; }

    void PutCharacter(std::uint8_t ch);
    void EndText();
    void EjectPage();
    void EndBand();

    PrinterActions& mechanics_;
    std::vector<std::uint8_t> buffer_; // bytes not yet read start at pos_
    std::size_t pos_ = 0;
    std::size_t base_ = 0; // stream offset of buffer_[0]

    Modes modes_;
    bool remote_ = false;
    std::optional<Raster> raster_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
    std::optional<PrintedText> text_;
    // How much further the paper has gone on this sheet than asked.
    double feedExcess_ = 0.0;
    PrintedPage page_;
    std::int64_t workUs_ = 0;

    bool sheetFull_ = false;

    std::vector<ProtocolError> errors_;
    std::size_t errorCount_ = 0;
    std::vector<ProtocolError> interruptions_;
    std::size_t interruptionCount_ = 0;
    std::vector<FactoryCommandRecord> factoryCommands_;
    std::size_t factoryCommandsLetGo_ = 0;
    CarriageState carriage_;
    std::optional<std::int8_t> pendingCut_;
    std::optional<std::int8_t> cutPosition_;
    std::optional<SerialTableBytes> serialTable_;
};
