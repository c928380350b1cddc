#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/linktypes.h"
#include "link/printerstatusrecord.h"
#include "platform/clock.h"
#include "virtualprinter/eepromfile.h"
#include "virtualprinter/inklanding.h"
#include "virtualprinter/mechanismfile.h"
#include "virtualprinter/outputtray.h"
#include "virtualprinter/pageobserver.h"
#include "virtualprinter/rgbimage.h"
#include "virtualprinter/streaminterpreter.h"

// The printer of the virtual printer: what stands at the end of the cable.
// It keeps its EEPROM (in a file between runs when given one), reports its
// state, error code and ink levels, and takes data, which it reads as a
// printer does: sheets go to the output tray, factory and remote commands
// act on the EEPROM and the mechanism. Timed states (restart, printing,
// cleaning) run on the program's clock.
//
// Its mechanism (printermechanism.h) holds the true values the adjustments
// correct; what it prints carries each true value minus the value in
// force (inklanding.h). It is kept beside the EEPROM file. A new printer
// is drawn from the seed it is given, or else is one its EEPROM adjusts
// perfectly, as it left the factory line.
class VirtualPrinter : private PrinterActions {
public:
    using Eeprom = std::array<std::uint8_t, 256>;

    static constexpr std::int64_t RESTART_BUSY_MS = 3000;
    static constexpr std::int64_t POWER_ON_BUSY_MS = 3000;
    // Input buffer: data beyond it is refused ("not taken yet") until
    // printing has caught up. Short messages such as factory commands
    // always fit.
    static constexpr std::size_t INPUT_BUFFER_BYTES = 8192;
    static constexpr std::size_t SHORT_MESSAGE_BYTES = 64;
    static constexpr int EXCHANGE_SWITCH_PRESSES = 3;
    // A measurement drive keeps the printer busy this long.
    static constexpr std::int64_t MEASUREMENT_DRIVE_MS = 2000;

    // An empty path keeps the EEPROM and the mechanism in memory only.
    VirtualPrinter(Clock& clock, ModelCode model, const std::string& eepromPath = {},
                   std::optional<std::uint32_t> newMechanismSeed = std::nullopt);
    // Its link and its stream reader hold on to it.
    VirtualPrinter(const VirtualPrinter&) = delete;
    VirtualPrinter& operator=(const VirtualPrinter&) = delete;

    ModelCode Model() const { return model_; }
    std::string ModelName() const;
    static std::string ModelName(ModelCode model);

    // Cable and power switch. Switching off loses what the printer held in
    // memory: data not yet printed, a command cut off, trial settings.
    bool PowerOn() const { return powerOn_; }
    void SetPowerOn(bool on);
    bool CableConnected() const { return cableConnected_; }
    void SetCableConnected(bool connected) { cableConnected_ = connected; }
    // Reachable through the cable: plugged in and switched on.
    bool Reachable() const { return powerOn_ && cableConnected_; }

    // State and error code as the status record reports them. A state set
    // here stays until changed; a timed state (busy after a restart,
    // cleaning) shows over it until its time has run out, and the exchange
    // sequence shows state 7 until the roll-paper switch has been pressed
    // three times. Otherwise the printer reports printing (3) while it
    // works off received data. The error number is PRINTER_ERROR_NONE in
    // every state but the error state.
    void SetState(std::uint8_t state, std::uint8_t errorCode = 0);
    std::uint8_t State() const;
    std::uint8_t ErrorCode() const;
    void ShowStateFor(std::uint8_t state, std::int64_t ms);
    void Restart();
    // A new packet channel: the data stream starts afresh (streaminterpreter.h).
    void NewChannel() { interpreter_.NewChannel(); }

    // Paper out is state 0 with error code 6; loading paper makes the
    // printer ready again.
    void SetPaperLoaded(bool loaded);
    bool PaperLoaded() const;

    // The exchange sequence waits for the switch; presses outside it do nothing.
    void PressRollPaperSwitch();
    bool InExchangeSequence() const { return exchangePressesLeft_ > 0; }

    // True while received data is still being printed.
    bool Printing() const;

    // Carriage moves, returns home and measurement drives received so far.
    std::size_t CarriageMoves() const;
    // Where the carriage stands, in the words of the adjustment it serves:
    // "home", "head angular adjustment position", "PG Left Main Position (2)", ...
    std::string CarriagePlace() const;

    // Ink levels 0-100 in the record's ink order; a text word (for example
    // a marker such as "IC") can be set instead of a level.
    void SetInkLevel(std::size_t ink, int percent);
    void SetInkTextWord(std::size_t ink, std::uint16_t word);
    PrinterStatusRecord Status() const;

    // EEPROM, one byte at a time; every write is kept at once. A write the
    // file cannot keep is refused and the byte keeps its old value, as a
    // real EEPROM write that fails leaves it.
    std::uint8_t ReadEeprom(std::uint8_t address) const { return eeprom_[address]; }
    bool WriteEeprom(std::uint8_t address, std::uint8_t value);
    const Eeprom& EepromImage() const { return eeprom_; }
    bool RestoreFactoryImage();
    // Why the last save of the EEPROM file failed; empty after a good one.
    const std::string& EepromSaveError() const { return saveError_; }
    bool EepromSaved() const { return saveError_.empty(); }
    // Said when the file found at start was not a valid image: it was set
    // aside and the printer started from its factory image. Empty otherwise.
    const std::string& EepromStartNote() const { return startNote_; }

    // The mechanism. A change is kept in its file at once; when the file
    // cannot be saved the change holds until the program ends and the
    // reason is kept. origin says in the file how the values came about.
    const PrinterMechanism& Mechanism() const { return mechanism_; }
    bool SetMechanism(const PrinterMechanism& mechanism, const std::string& origin);
    // Empty without a file.
    const std::string& MechanismPath() const;
    const std::string& MechanismSaveError() const { return mechanismSaveError_; }
    // Said when the file found at start could not be used as it was.
    const std::string& MechanismStartNote() const { return mechanismNote_; }
    // The values in force now: the EEPROM's, or a trial sent by a factory
    // command (a PF trial holds until another or a restart); the cut
    // position saved last. 0 where nothing corrects a
    // value; each within the range of its true value.
    PrinterMechanism::Values InForce() const;
    // True value minus value in force, for each value.
    PrinterMechanism::Values Residuals() const;
    // The head angular adjustment lever, which moves only while the carriage
    // stands at the head angular adjustment position. False elsewhere.
    // Its notch is the head angle in force: a notch to the right (+1) turns
    // the head so the lower nozzles of each row land further right and the
    // rows further along the head land higher. Kept over a restart.
    bool HeadAngleLeverReachable() const;
    bool MoveHeadAngleLever(int notches);
    int HeadAngleLever() const { return lever_; }
    static constexpr int LEVER_LOWEST = -8;
    static constexpr int LEVER_HIGHEST = 8;

    // Roll paper is cut when a sheet ends; cut sheets are not.
    bool RollPaper() const { return rollPaper_; }
    void SetRollPaper(bool roll) { rollPaper_ = roll; }

    // Data channel. The printer refuses data while paper is out, while told
    // to, or while its input buffer has no room for that many bytes.
    bool AcceptsData() const { return AcceptsData(0); }
    bool AcceptsData(std::size_t length) const;
    void SetRefuseData(bool refuse) { refuseData_ = refuse; }
    void ReceiveData(std::span<const std::uint8_t> data);
    // The bytes received, for a look: the newest MAX_RECEIVED_BYTES only,
    // as the tray keeps the newest sheets; ReceivedLetGo counts the others.
    static constexpr std::size_t MAX_RECEIVED_BYTES = std::size_t{16} << 20;
    const std::vector<std::uint8_t>& ReceivedData() const { return received_; }
    void ClearReceivedData() { received_.clear(); }
    std::size_t ReceivedLetGo() const { return receivedLetGo_; }
    // Bytes received but not yet printed.
    std::size_t InputBufferUsed() const;
    void SetInputBufferSize(std::size_t bytes) { inputBufferSize_ = bytes; }
    // The data stream has ended: a command still incomplete is reported.
    void EndOfData() { interpreter_.Finish(); }

    // What the printer made of the data.
    const StreamInterpreter& Interpreter() const { return interpreter_; }
    // The first protocol errors, and how many there were in all.
    const std::vector<ProtocolError>& ProtocolErrors() const { return interpreter_.Errors(); }
    std::size_t ProtocolErrorCount() const { return interpreter_.ErrorCount(); }
    // Commands a new channel or the power switch cut off half-received.
    std::size_t InterruptionCount() const { return interpreter_.InterruptionCount(); }
    const OutputTray& Tray() const { return tray_; }
    OutputTray& Tray() { return tray_; }

    // Observers are told of each ejected sheet in the order they were
    // added; one may remove itself while it is being told.
    void AddPageObserver(PageObserver& observer);
    void RemovePageObserver(PageObserver& observer);

private:
    struct Pending {
        std::size_t bytes;
        std::int64_t doneUs; // when the printer is through with them
    };

    bool SaveEeprom();
    std::int64_t NowUs() const { return clock_.NowMs() * 1000; }

    // A store the file cannot keep leaves the old byte; the window says why.
    void StoreEeprom(std::uint8_t address, std::uint8_t value) override { WriteEeprom(address, value); }
    void HoldState(std::uint8_t state, std::int64_t ms) override { ShowStateFor(state, ms); }
    void StartExchangeSequence() override { exchangePressesLeft_ = EXCHANGE_SWITCH_PRESSES; }
    void EjectPage(PrintedPage page) override;
    std::uint16_t MeasureCarriageDrive(std::uint8_t mode, std::int16_t distance) override;
    PagePoint Landing(const PrintedBand& band) override;
    PagePoint TextLanding() override;
    double Lean() override;
    Placement Placed(const PrintedBand& band) override;
    double FeedExcess(std::int64_t distance) override;
    void TemporarySetting(std::uint8_t code, std::span<const std::uint8_t> args) override;
    std::optional<std::int64_t> CutAt(std::int64_t paperAt) override;
    void StartMechanism(std::optional<std::uint32_t> newSeed);
    bool SaveMechanism(const std::string& origin);
    std::string NextPicturePath();
    // The service counters a printer keeps as it works: cleanings among
    // the commands received so far, and each sheet it ejects.
    void CountCleanings();
    void KeepCounters(const Eeprom& counted);

    Clock& clock_;
    ModelCode model_;
    std::unique_ptr<EepromFile> file_;
    Eeprom eeprom_{};
    int lever_ = 0; // the head angular lever's notch
    std::string saveError_;
    std::string startNote_;

    bool powerOn_ = true;
    bool cableConnected_ = true;
    std::uint8_t state_ = PRINTER_STATE_READY;
    std::uint8_t errorCode_ = 0;
    std::uint8_t timedState_ = PRINTER_STATE_READY;
    std::int64_t timedUntilMs_ = 0;
    bool timedActive_ = false;

    std::array<std::uint16_t, PrinterStatusRecord::INK_COUNT> inkText_{};
    bool refuseData_ = false;
    std::vector<std::uint8_t> received_;

    int exchangePressesLeft_ = 0;
    unsigned measurements_ = 0;

    PrinterMechanism mechanism_;
    std::unique_ptr<MechanismFile> mechanismFile_;
    std::string mechanismSaveError_;
    // The heading's last origin, kept when the file is saved for the cut position.
    std::string mechanismOrigin_;
    std::string mechanismNote_;
    // A PF value sent by the factory command holds until another one or a
    // restart, whatever is stored meanwhile.
    std::optional<std::int8_t> trialFeed_;
    // Between the PW sensor pattern's start and end commands, the edge the
    // marks being printed stand at.
    bool pwPattern_ = false;
    InkLanding::PwEdge pwEdge_ = InkLanding::PwEdge::None;
    bool rollPaper_ = false;
    std::size_t countedCommands_ = 0; // factory commands looked at, let go or not
    std::size_t carriageMoves_ = 0;
    std::size_t receivedLetGo_ = 0;
    std::size_t inputBufferSize_ = INPUT_BUFFER_BYTES;
    std::deque<Pending> pending_;
    std::int64_t printingUntilUs_ = 0;
    OutputTray tray_;
    std::vector<PageObserver*> pageObservers_;
    StreamInterpreter interpreter_{*this};
};
