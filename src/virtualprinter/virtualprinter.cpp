/*
 * Models the whole printer around a StreamInterpreter: it keeps an EEPROM image and a file of true
 * mechanism values, passes received data to the interpreter, and answers the interpreter's
 * mechanism questions (landing, placement, lean, feed excess, cut) from the residuals, the true
 * values minus those in force. The constructor must load the EEPROM before StartMechanism, because
 * a seeded mechanism is drawn around the values in force. Received bytes are queued with the time
 * their printing work ends; that queue gives the input-buffer fill and the printing state. Factory
 * commands the interpreter records are counted into EEPROM service counters before the interpreter
 * lets old ones go.
 */
#include "virtualprinter.h"

#include <algorithm>
#include <cstdio>

#include "link/hexascii.h"
#include "link/modelnames.h"
#include "virtualprinter/factoryimage.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/servicecounters.h"

namespace {

// The sheet the PW sensor panel asks for: A4 normal paper.
constexpr PagePoint PW_PAPER = PageRenderer::A4;

// Clamps first, so -5 becomes 0 and 150 becomes 100 before the value is turned into two
// characters.
std::uint16_t LevelText(int percent)
{
    const auto value = static_cast<std::uint8_t>(percent < 0 ? 0 : (percent > 100 ? 100 : percent));
    char digits[2];
    HexAscii::BinaryToHexAscii(value, digits);
    // First digit in the high byte, as the ink text words hold it.
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(digits[0]) << 8)
                                      | static_cast<std::uint8_t>(digits[1]));
}

// "20261212-190700": sorts in time order and is safe in a file name.
std::string Stamp(const LocalDateTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// What the mechanism file says of itself above its values.
std::string MechanismHeading(const std::string& model, const std::string& origin)
{
    return "The true mechanism of the virtual printer " + model
        + ": for each adjustment, the value\n"
          "that makes this printer print straight, in the units the program enters it in (see\n"
          "the README). Edit a value and start the program again; text after # is a comment.\n"
        + origin;
}

} // namespace

// Any model code other than the 4200 is treated as the 4100.
VirtualPrinter::VirtualPrinter(Clock& clock, ModelCode model, const std::string& eepromPath,
                               std::optional<std::uint32_t> newMechanismSeed)
    : clock_(clock)
    , model_(model == MODEL_LINE_4200 ? MODEL_LINE_4200 : MODEL_LINE_4100)
{
    bool loaded = false;
    // An empty path runs the printer in memory only: no EEPROM or mechanism file exists, and each
    // save then reports success.
    if (!eepromPath.empty()) {
        file_ = std::make_unique<EepromFile>(eepromPath);
        const EepromFile::LoadResult stored = file_->Load();
        mechanismFile_ = std::make_unique<MechanismFile>(MechanismFile::PathBeside(eepromPath));
        // Any outcome other than Loaded or Invalid falls through to the factory image with no
        // start note.
        if (stored.outcome == EepromFile::LoadResult::Outcome::Loaded) {
            eeprom_ = stored.image;
            loaded = true;
        } else if (stored.outcome == EepromFile::LoadResult::Outcome::Invalid) {
            // Kept for a look, never overwritten: it may hold a technician's values.
            std::string error;
            const std::string aside = file_->SetAside(Stamp(clock_.LocalNow()), error);
            startNote_ = "The EEPROM file " + eepromPath + " is not a valid EEPROM image (" + stored.reason + ").";
            startNote_ +=
                aside.empty() ? " It could not be moved aside (" + error + ")." : " It was moved to " + aside + ".";
            startNote_ += " The printer started from its factory EEPROM.";
        }
    }
    // The factory image is written out at once, so the next start finds a valid file.
    if (!loaded) {
        eeprom_ = FactoryImage::Build(model_);
        SaveEeprom();
    }
    const int levels[PrinterStatusRecord::INK_COUNT] = {80, 60, 55, 40, 35, 20, 75};
    for (std::size_t ink = 0; ink < PrinterStatusRecord::INK_COUNT; ++ink)
        SetInkLevel(ink, levels[ink]);
    // Runs after eeprom_ is set, since a drawn mechanism reads the values in force from it.
    StartMechanism(newMechanismSeed);
}

void VirtualPrinter::StartMechanism(std::optional<std::uint32_t> newSeed)
{
    // With a seed the mechanism is drawn around the values in force; without one it matches the
    // EEPROM. Either way the new values are written to the file.
    const auto fresh = [&] {
        mechanism_ = newSeed ? PrinterMechanism::Drawn(*newSeed, InForce()) : PrinterMechanism::Matching(eeprom_);
        SaveMechanism(newSeed ? "Drawn from seed " + std::to_string(*newSeed) + "."
                              : "Adjusted perfectly by the values its EEPROM held when it was made.");
    };
    if (!mechanismFile_) {
        fresh();
        return;
    }
    const MechanismFile::LoadResult stored = mechanismFile_->Load();
    // No file yet: a fresh mechanism is made and written there.
    if (stored.outcome == MechanismFile::LoadResult::Outcome::Missing) {
        fresh();
        return;
    }
    // The saved cut position and lever are taken even when some value lines had problems; a
    // missing lever counts as 0 and any value is clamped into the lever's range.
    if (stored.outcome == MechanismFile::LoadResult::Outcome::Loaded) {
        interpreter_.RestoreCutPosition(stored.savedCut);
        lever_ = std::clamp<int>(stored.lever.value_or(0), LEVER_LOWEST, LEVER_HIGHEST);
    }
    // A clean file is used as it is and not rewritten.
    if (stored.outcome == MechanismFile::LoadResult::Outcome::Loaded && stored.parsed.problems.empty()) {
        mechanism_ = stored.parsed.Mechanism();
        return;
    }
    // A file the printer cannot take as it is may hold a trainer's work:
    // kept for a look, never written over.
    const bool unreadable = stored.outcome == MechanismFile::LoadResult::Outcome::Unreadable;
    mechanismNote_ = "The mechanism file " + mechanismFile_->Path();
    if (unreadable) {
        mechanismNote_ += " cannot be used (" + stored.reason + ").";
    } else {
        mechanismNote_ += " has lines the printer cannot use: ";
        for (std::size_t i = 0; i < stored.parsed.problems.size(); ++i)
            mechanismNote_ += (i > 0 ? "; " : "") + stored.parsed.problems[i];
        mechanismNote_ += ".";
    }
    std::string error;
    const std::string aside = mechanismFile_->SetAside(Stamp(clock_.LocalNow()), error);
    // When the file cannot be moved aside, the file object is dropped, so later saves only record
    // the origin and never touch the file.
    if (aside.empty()) {
        mechanismNote_ +=
            " It could not be moved aside (" + error + "), so it is left as it is and changes are not kept.";
        mechanismFile_.reset();
    } else {
        mechanismNote_ += " It was kept as " + aside + ".";
    }
    // Nothing in an unreadable file is usable, so a fresh mechanism replaces it; if the file was
    // moved aside, the fresh one is written at the old path.
    if (unreadable) {
        mechanismNote_ += " The printer is a new one.";
        fresh();
        return;
    }
    mechanismNote_ += " The printer uses the values it could read.";
    // The lines it could read are used; the rewrite below stores them under a new origin while the
    // original copy stays aside.
    mechanism_ = stored.parsed.Mechanism();
    SaveMechanism("Read from a file that had lines the printer could not use; those values are 0.");
}

// Records the origin even with no file, so later saves (lever moves, a new cut position) can
// repeat it. On failure the message stays in mechanismSaveError_; a success clears it.
bool VirtualPrinter::SaveMechanism(const std::string& origin)
{
    mechanismOrigin_ = origin;
    if (!mechanismFile_)
        return true;
    std::string error;
    if (!mechanismFile_->Save(mechanism_, MechanismHeading(ModelName(), origin), error, interpreter_.CutPosition(),
                              static_cast<std::int8_t>(lever_))) {
        mechanismSaveError_ = error;
        return false;
    }
    mechanismSaveError_.clear();
    return true;
}

bool VirtualPrinter::SetMechanism(const PrinterMechanism& mechanism, const std::string& origin)
{
    mechanism_ = mechanism;
    return SaveMechanism(origin);
}

const std::string& VirtualPrinter::MechanismPath() const
{
    // A static empty string lets a reference be returned when there is no file.
    static const std::string none;
    return mechanismFile_ ? mechanismFile_->Path() : none;
}

// EEPROM bytes are read as signed, so 0xFE counts as -2. A field with no address stays 0 unless
// one of the overrides below sets it.
PrinterMechanism::Values VirtualPrinter::InForce() const
{
    PrinterMechanism::Values values{};
    const auto& fields = PrinterMechanism::Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].address != PrinterMechanism::NO_ADDRESS)
            values[i] = static_cast<std::int8_t>(eeprom_[static_cast<std::size_t>(fields[i].address)]);
    }
    // A trial PF value from a factory command beats the stored one until a restart or power-off
    // clears it.
    if (trialFeed_)
        values[PrinterMechanism::PAPER_FEED] = *trialFeed_;
    values[PrinterMechanism::CUT_OFFSET] = interpreter_.CutPosition().value_or(0);
    values[PrinterMechanism::HEAD_ANGLE] = lever_;
    // A value beyond what the mechanism can be set to acts as the nearest
    // it can: a PF byte of 100 does not make the paper run twice as far.
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = std::clamp(values[i], fields[i].minimum, fields[i].maximum);
    return values;
}

// What the mechanism still gets wrong: a true value of 3 with 1 in force leaves 2, and all the
// landing answers below are built from these.
PrinterMechanism::Values VirtualPrinter::Residuals() const
{
    const PrinterMechanism::Values inForce = InForce();
    PrinterMechanism::Values residuals{};
    for (std::size_t i = 0; i < residuals.size(); ++i)
        residuals[i] = mechanism_.All()[i] - inForce[i];
    return residuals;
}

bool VirtualPrinter::HeadAngleLeverReachable() const
{
    // Only the table entry for mode 3 at position 2900 gives this place.
    return CarriagePlace() == "head angular adjustment position";
}

bool VirtualPrinter::MoveHeadAngleLever(int notches)
{
    if (!HeadAngleLeverReachable())
        return false;
    // Clamped to the lever's travel; saved with the same origin so the lever survives a restart.
    lever_ = std::clamp(lever_ + notches, LEVER_LOWEST, LEVER_HIGHEST);
    SaveMechanism(mechanismOrigin_);
    return true;
}

PagePoint VirtualPrinter::Landing(const PrintedBand& band)
{
    // A new InkLanding from the current residuals each call, so an EEPROM write affects the very
    // next band.
    return InkLanding(Residuals()).Band({band.color, band.direction, band.dotSize, band.resolution});
}

PrinterActions::Placement VirtualPrinter::Placed(const PrintedBand& band)
{
    // Outside the PW sensor pattern, or before an edge is chosen, neither axis is placed and the
    // band lands where the commands put it.
    if (!pwPattern_ || pwEdge_ == InkLanding::PwEdge::None)
        return {};
    const InkLanding::Placement placed =
        InkLanding(Residuals()).PwPlaced(pwEdge_, interpreter_.Carriage().position, band.commanded.x, PW_PAPER);
    Placement at;
    if (placed.x)
        at.x = placed.at.x;
    if (placed.y)
        at.y = placed.at.y;
    return at;
}

PagePoint VirtualPrinter::TextLanding()
{
    return InkLanding(Residuals()).Text();
}

double VirtualPrinter::Lean()
{
    return InkLanding(Residuals()).Lean();
}

double VirtualPrinter::FeedExcess(std::int64_t distance)
{
    return InkLanding(Residuals()).FeedExcess(distance);
}

std::optional<std::int64_t> VirtualPrinter::CutAt(std::int64_t paperAt)
{
    // Without roll paper no sheet is cut.
    if (!rollPaper_)
        return std::nullopt;
    return InkLanding(Residuals()).CutAt(paperAt);
}

void VirtualPrinter::TemporarySetting(std::uint8_t code, std::span<const std::uint8_t> args)
{
    switch (code) {
    case Protocol::FACTORY_PF_VALUE.code:
        // Kept until Restart or power-off; InForce uses it in place of the stored PF value.
        trialFeed_ = static_cast<std::int8_t>(args[0]);
        break;
    case Protocol::FACTORY_COMMAND_D1.code:
        // The PW sensor pattern switches the sensor on before it and off after.
        pwPattern_ = args[0] == 0;
        pwEdge_ = InkLanding::PwEdge::None;
        // On the cut sheet the panel asks for, unless roll paper is loaded.
        if (pwPattern_ && !rollPaper_)
            interpreter_.SetPaper(PW_PAPER);
        break;
    case Protocol::FACTORY_COMMAND_F1.code:
        // Before each staircase band: last byte 0 at the top edge, 1 at the bottom.
        pwEdge_ = args[5] == 0 ? InkLanding::PwEdge::Top : InkLanding::PwEdge::Bottom;
        break;
    case Protocol::FACTORY_COMMAND_F2.code:
        // Before each mark: 0 at the left edge, 1 at the right.
        pwEdge_ = args[0] == 0 ? InkLanding::PwEdge::Left : InkLanding::PwEdge::Right;
        break;
    default:
        break;
    }
}

std::string VirtualPrinter::ModelName(ModelCode model)
{
    return std::string(::ModelName(model == MODEL_LINE_4200 ? MODEL_LINE_4200 : MODEL_LINE_4100));
}

std::string VirtualPrinter::ModelName() const
{
    return ModelName(model_);
}

void VirtualPrinter::SetPowerOn(bool on)
{
    // Switching on shows busy for a while; calling again with the same value changes nothing.
    if (on && !powerOn_)
        ShowStateFor(PRINTER_STATE_BUSY, POWER_ON_BUSY_MS);
    if (!on && powerOn_) {
        // Power-off ejects a sheet with anything on it, drops a half-received command and empties
        // the input buffer.
        interpreter_.NewChannel();
        pending_.clear();
        printingUntilUs_ = 0;
        trialFeed_.reset();
        pwPattern_ = false;
        pwEdge_ = InkLanding::PwEdge::None;
    }
    powerOn_ = on;
}

void VirtualPrinter::SetState(std::uint8_t state, std::uint8_t errorCode)
{
    state_ = state;
    errorCode_ = errorCode;
    // An explicit state ends any timed one early.
    timedActive_ = false;
}

std::uint8_t VirtualPrinter::State() const
{
    // Precedence: an unexpired timed state, then the exchange sequence shown as cleaning, then
    // printing, which shows only over ready, then the stored state.
    if (timedActive_ && clock_.NowMs() < timedUntilMs_)
        return timedState_;
    if (InExchangeSequence())
        return PRINTER_STATE_CLEANING;
    if (state_ == PRINTER_STATE_READY && Printing())
        return PRINTER_STATE_PRINTING;
    return state_;
}

std::uint8_t VirtualPrinter::ErrorCode() const
{
    // While a timed state or cleaning is shown, the stored error code is hidden.
    return State() == PRINTER_STATE_ERROR ? errorCode_ : PRINTER_ERROR_NONE;
}

void VirtualPrinter::ShowStateFor(std::uint8_t state, std::int64_t ms)
{
    timedState_ = state;
    timedUntilMs_ = clock_.NowMs() + ms;
    timedActive_ = true;
}

void VirtualPrinter::Restart()
{
    // Unlike power-off, a restart keeps the sheet in progress (Reset rather than NewChannel) but
    // clears the received-byte log.
    ShowStateFor(PRINTER_STATE_BUSY, RESTART_BUSY_MS);
    received_.clear();
    interpreter_.Reset();
    pending_.clear();
    printingUntilUs_ = 0;
    trialFeed_.reset();
    pwPattern_ = false;
    pwEdge_ = InkLanding::PwEdge::None;
}

void VirtualPrinter::SetPaperLoaded(bool loaded)
{
    // Leaves a timed state alone: loading paper does not end a cleaning.
    if (!loaded) {
        state_ = PRINTER_STATE_ERROR;
        errorCode_ = PRINTER_ERROR_PAPER_OUT;
    } else if (!PaperLoaded()) {
        state_ = PRINTER_STATE_READY;
        errorCode_ = 0;
    }
}

bool VirtualPrinter::PaperLoaded() const
{
    return !(state_ == PRINTER_STATE_ERROR && errorCode_ == PRINTER_ERROR_PAPER_OUT);
}

void VirtualPrinter::PressRollPaperSwitch()
{
    // Counts down the presses the exchange sequence waits for; stops at zero.
    if (exchangePressesLeft_ > 0)
        --exchangePressesLeft_;
}

bool VirtualPrinter::Printing() const
{
    return NowUs() < printingUntilUs_;
}

std::string VirtualPrinter::CarriagePlace() const
{
    const CarriageState& carriage = interpreter_.Carriage();
    if (carriage.home)
        return "home";
    struct Place {
        std::uint8_t mode;
        std::int16_t position;
        const char* name;
    };
    static constexpr Place places[] = {
        {3, 2900, "head angular adjustment position"}, {16, 630, "PG Right Main Position (1)"},
        {16, 2580, "PG Left Main Position (2)"},       {16, 1020, "PG Right Sub Position (3)"},
        {16, 2180, "PG Left Sub Position (4)"},        {16, 1580, "PG Center Position"},
    };
    for (const Place& place : places) {
        // Only an exact mode and position match is named; anything else is reported as "mode M at
        // P".
        if (place.mode == carriage.mode && place.position == carriage.position)
            return place.name;
    }
    return "mode " + std::to_string(carriage.mode) + " at " + std::to_string(carriage.position);
}

std::size_t VirtualPrinter::CarriageMoves() const
{
    return carriageMoves_;
}

std::uint16_t VirtualPrinter::MeasureCarriageDrive(std::uint8_t mode, std::int16_t distance)
{
    // No two drives read quite alike.
    static constexpr int JITTER[5] = {0, 2, -1, 1, -2};
    // The jitter cycles through its five offsets by call count, so the sixth drive reads like the
    // first.
    int measured = distance + JITTER[measurements_++ % 5];
    // The second kind of drive runs longer than the first by what the
    // program reduces back to the dispersion: 237 minus the dispersion.
    if (mode == 3)
        measured += 237 - mechanism_.Get(PrinterMechanism::CR_DRIVE_DISPERSION);
    ShowStateFor(PRINTER_STATE_BUSY, MEASUREMENT_DRIVE_MS);
    // Clamped so a negative distance cannot wrap round to a large reading.
    return static_cast<std::uint16_t>(std::clamp(measured, 0, 0xFFFF));
}

void VirtualPrinter::SetInkLevel(std::size_t ink, int percent)
{
    // An ink index past the table is ignored.
    if (ink < inkText_.size())
        inkText_[ink] = LevelText(percent);
}

void VirtualPrinter::SetInkTextWord(std::size_t ink, std::uint16_t word)
{
    if (ink < inkText_.size())
        inkText_[ink] = word;
}

PrinterStatusRecord VirtualPrinter::Status() const
{
    PrinterStatusRecord record;
    record.SetPrinterState(State());
    record.SetPrinterErrorCode(ErrorCode());
    for (std::size_t ink = 0; ink < inkText_.size(); ++ink)
        record.SetInkTextWord(ink, inkText_[ink]);
    return record;
}

bool VirtualPrinter::WriteEeprom(std::uint8_t address, std::uint8_t value)
{
    const std::uint8_t before = eeprom_[address];
    eeprom_[address] = value;
    if (SaveEeprom())
        return true;
    // A failed save rolls the byte back, so memory never differs from the file.
    eeprom_[address] = before;
    return false;
}

bool VirtualPrinter::RestoreFactoryImage()
{
    eeprom_ = FactoryImage::Build(model_);
    return SaveEeprom();
}

bool VirtualPrinter::SaveEeprom()
{
    if (!file_)
        return true;
    saveError_.clear();
    // The failure text is left in saveError_.
    if (!file_->Save(eeprom_, saveError_))
        return false;
    saveError_.clear();
    return true;
}

bool VirtualPrinter::AcceptsData(std::size_t length) const
{
    if (refuseData_)
        return false;
    // Tested against the state shown, so a timed busy state lets data in even with the paper out.
    if (State() == PRINTER_STATE_ERROR && errorCode_ == PRINTER_ERROR_PAPER_OUT)
        return false;
    // Short messages pass whatever the fill; long ones need an empty buffer or room for all of
    // their bytes.
    if (length <= SHORT_MESSAGE_BYTES)
        return true;
    // An empty buffer takes a message of any size.
    const std::size_t used = InputBufferUsed();
    return used == 0 || used + length <= inputBufferSize_;
}

std::size_t VirtualPrinter::InputBufferUsed() const
{
    const std::int64_t now = NowUs();
    std::size_t used = 0;
    for (const Pending& entry : pending_) {
        // Bytes count as held until the work they asked for is done.
        if (entry.doneUs > now)
            used += entry.bytes;
    }
    return used;
}

void VirtualPrinter::ReceiveData(std::span<const std::uint8_t> data)
{
    received_.insert(received_.end(), data.begin(), data.end());
    if (received_.size() > MAX_RECEIVED_BYTES) {
        // Down to three quarters, so the bytes move once in a while, not on every call.
        const std::size_t leaving = received_.size() - MAX_RECEIVED_BYTES / 4 * 3;
        received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(leaving));
        receivedLetGo_ += leaving;
    }
    const std::optional<std::int8_t> cutBefore = interpreter_.CutPosition();
    interpreter_.Feed(data);
    // The cut position saved with SV outlasts the printer's power.
    if (interpreter_.CutPosition() != cutBefore)
        SaveMechanism(mechanismOrigin_);
    // Must run after Feed and before any other call lets old factory commands go, or some records
    // would never be counted.
    CountCleanings();

    // The bytes stay in the input buffer until the work they asked for,
    // queued behind what is still printing, is done.
    const std::int64_t now = NowUs();
    while (!pending_.empty() && pending_.front().doneUs <= now)
        pending_.pop_front();
    // New work queues behind what is still printing: now 100, printing until 500, work 200 gives
    // 700, and these bytes are held until then.
    const std::int64_t work = interpreter_.TakeWorkUs();
    const std::int64_t start = std::max(now, printingUntilUs_);
    // Bytes that ask for no work and arrive while idle never take buffer space.
    if (work > 0 || start > now) {
        printingUntilUs_ = start + work;
        pending_.push_back({data.size(), printingUntilUs_});
    }
}

void VirtualPrinter::AddPageObserver(PageObserver& observer)
{
    // Adding the same observer twice keeps one entry.
    if (std::find(pageObservers_.begin(), pageObservers_.end(), &observer) == pageObservers_.end())
        pageObservers_.push_back(&observer);
}

void VirtualPrinter::RemovePageObserver(PageObserver& observer)
{
    std::erase(pageObservers_, &observer);
}

void VirtualPrinter::CountCleanings()
{
    // Every command is looked at before the oldest are let go.
    const auto& commands = interpreter_.FactoryCommands();
    const std::size_t gone = interpreter_.FactoryCommandsLetGo();
    // countedCommands_ counts every command ever looked at; minus those let go it indexes the kept
    // list. With 10 gone, 5 kept and 12 counted, records 2 to 4 are looked at.
    for (; countedCommands_ < gone + commands.size(); ++countedCommands_) {
        const FactoryCommandRecord& command = commands[countedCommands_ - gone];
        if (command.code == Protocol::FACTORY_CLEANING.code && !command.arguments.empty())
            KeepCounters(ServiceCounters::AfterCleaning(eeprom_, command.arguments[0]));
        if (command.code == Protocol::FACTORY_CR_MOVE.code || command.code == Protocol::FACTORY_CR_HOME.code
            || command.code == Protocol::FACTORY_COMMAND_CF.code)
            ++carriageMoves_;
    }
    interpreter_.LetOldFactoryCommandsGo();
}

void VirtualPrinter::KeepCounters(const Eeprom& counted)
{
    for (std::size_t address = 0; address < counted.size(); ++address) {
        // Each differing byte is saved on its own; a failed write leaves that byte as it was and
        // the loop goes on.
        if (counted[address] != eeprom_[address])
            WriteEeprom(static_cast<std::uint8_t>(address), counted[address]);
    }
}

void VirtualPrinter::EjectPage(PrintedPage page)
{
    // The counters are updated before the page moves into the tray.
    KeepCounters(ServiceCounters::AfterPage(eeprom_, page));
    tray_.Add(std::move(page));
    // A copy: an observer may remove itself, or another, while told.
    const std::vector<PageObserver*> observers = pageObservers_;
    for (PageObserver* observer : observers) {
        // An observer removed while others are being told is skipped; each one is given the tray's
        // copy of the page.
        if (std::find(pageObservers_.begin(), pageObservers_.end(), observer) != pageObservers_.end())
            observer->PageEjected(tray_.Last());
    }
}
