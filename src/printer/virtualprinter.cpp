/*
 * Simulates the printer at the end of the cable. It keeps a 256-byte EEPROM image that is loaded
 * from and saved to a file when one is given. The reported state is chosen from the set state, a
 * timed state, the exchange sequence and the print timing. Received bytes go to the stream
 * interpreter, whose work time extends printingUntilUs_ and adds pending_ entries that model how
 * full the input buffer is. Cleaning commands and ejected pages update service counters in the
 * EEPROM; ejected pages go to the tray and, when wanted, are rendered to numbered PNG files and
 * passed to a callback.
 */
#include "virtualprinter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "link/hexascii.h"
#include "link/modelnames.h"
#include "printer/factoryimage.h"
#include "printer/pagerenderer.h"
#include "printer/pngwriter.h"
#include "printer/servicecounters.h"

namespace {

std::uint16_t LevelText(int percent)
{
    // The level is clamped to 0-100, and its byte is turned into two characters by
    // HexAscii::BinaryToHexAscii.
    const auto value = static_cast<std::uint8_t>(percent < 0 ? 0 : (percent > 100 ? 100 : percent));
    char digits[2];
    HexAscii::BinaryToHexAscii(value, digits);
    // First digit in the high byte, as the ink text words hold it.
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(digits[0]) << 8)
                                      | static_cast<std::uint8_t>(digits[1]));
}

// The number in a picture's name "page-0012.png", or 0 for other names.
int PictureNumber(const std::string& name)
{
    static constexpr std::string_view prefix = "page-";
    static constexpr std::string_view suffix = ".png";
    // Any name without the prefix, the suffix and at least one character between them counts as 0.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most 9 digits, so std::stoi cannot overflow an int.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(digits);
}

} // namespace

VirtualPrinter::VirtualPrinter(Clock& clock, ModelCode model, const std::string& eepromPath)
    : clock_(clock)
    , model_(model == MODEL_LINE_4200 ? MODEL_LINE_4200 : MODEL_LINE_4100)
{
    if (!eepromPath.empty())
        file_ = std::make_unique<EepromFile>(eepromPath);
    // With no file, or a failed load, the factory image is built and saved at once.
    const auto stored = file_ ? file_->Load() : std::nullopt;
    if (stored) {
        eeprom_ = *stored;
    } else {
        eeprom_ = FactoryImage::Build(model_);
        SaveEeprom();
    }
    // The starting levels, in the status record's ink order.
    const int levels[PrinterStatusRecord::INK_COUNT] = {80, 60, 55, 40, 35, 20, 75};
    for (std::size_t ink = 0; ink < PrinterStatusRecord::INK_COUNT; ++ink)
        SetInkLevel(ink, levels[ink]);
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
    // The busy time only starts when the power goes from off to on.
    if (on && !powerOn_)
        ShowStateFor(PRINTER_STATE_BUSY, POWER_ON_BUSY_MS);
    powerOn_ = on;
}

void VirtualPrinter::SetState(std::uint8_t state, std::uint8_t errorCode)
{
    state_ = state;
    errorCode_ = errorCode;
    // Setting a state cancels any timed state still showing.
    timedActive_ = false;
}

std::uint8_t VirtualPrinter::State() const
{
    // Priority: an unexpired timed state, then the exchange sequence shown as cleaning, then ready
    // shown as printing while work is queued, and finally the set state.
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
    // A timed state shown over an error hides that error's code.
    return State() == PRINTER_STATE_ERROR ? errorCode_ : 0;
}

void VirtualPrinter::ShowStateFor(std::uint8_t state, std::int64_t ms)
{
    timedState_ = state;
    timedUntilMs_ = clock_.NowMs() + ms;
    timedActive_ = true;
}

void VirtualPrinter::Restart()
{
    ShowStateFor(PRINTER_STATE_BUSY, RESTART_BUSY_MS);
    // Received bytes, interpreter state and queued work are all dropped; the EEPROM and the tray
    // stay.
    received_.clear();
    interpreter_.Reset();
    pending_.clear();
    printingUntilUs_ = 0;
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
    if (exchangePressesLeft_ > 0)
        --exchangePressesLeft_;
}

bool VirtualPrinter::Printing() const
{
    return NowUs() < printingUntilUs_;
}

void VirtualPrinter::SetInkLevel(std::size_t ink, int percent)
{
    // An ink index out of range is ignored.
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

void VirtualPrinter::WriteEeprom(std::uint8_t address, std::uint8_t value)
{
    // Each byte written saves the whole image to the file at once.
    eeprom_[address] = value;
    SaveEeprom();
}

void VirtualPrinter::RestoreFactoryImage()
{
    eeprom_ = FactoryImage::Build(model_);
    SaveEeprom();
}

void VirtualPrinter::SaveEeprom()
{
    // Without a file the flag keeps its last value, which starts as true.
    if (file_)
        eepromSaved_ = file_->Save(eeprom_);
}

bool VirtualPrinter::AcceptsData(std::size_t length) const
{
    if (refuseData_)
        return false;
    if (State() == PRINTER_STATE_ERROR && errorCode_ == PRINTER_ERROR_PAPER_OUT)
        return false;
    // Short messages are always taken unless the printer is refusing data or out of paper.
    if (length <= SHORT_MESSAGE_BYTES)
        return true;
    // An empty buffer takes a message of any size.
    const std::size_t used = InputBufferUsed();
    // Example: a buffer of 1000 bytes with 800 in use refuses 300 more but takes any size once it
    // is empty.
    return used == 0 || used + length <= inputBufferSize_;
}

std::size_t VirtualPrinter::InputBufferUsed() const
{
    const std::int64_t now = NowUs();
    std::size_t used = 0;
    for (const Pending& entry : pending_) {
        // Bytes whose work has not finished yet still count as being in the buffer.
        if (entry.doneUs > now)
            used += entry.bytes;
    }
    return used;
}

void VirtualPrinter::ReceiveData(std::span<const std::uint8_t> data)
{
    received_.insert(received_.end(), data.begin(), data.end());
    interpreter_.Feed(data);
    CountCleanings();

    // The bytes stay in the input buffer until the work they asked for,
    // queued behind what is still printing, is done.
    const std::int64_t now = NowUs();
    while (!pending_.empty() && pending_.front().doneUs <= now)
        pending_.pop_front();
    const std::int64_t work = interpreter_.TakeWorkUs();
    // New work queues after current printing: with now 2000, printing until 5000 and work 1000,
    // printing now ends at 6000.
    const std::int64_t start = std::max(now, printingUntilUs_);
    // Data that asks for no work while the printer is idle does not take buffer space.
    if (work > 0 || start > now) {
        printingUntilUs_ = start + work;
        pending_.push_back({data.size(), printingUntilUs_});
    }
}

void VirtualPrinter::SetOutputFolder(std::string folder)
{
    outputFolder_ = std::move(folder);
    // Resetting the number makes the next picture rescan the new folder.
    lastPictureNumber_ = -1;
}

void VirtualPrinter::CountCleanings()
{
    const auto& commands = interpreter_.FactoryCommands();
    // countedCommands_ remembers how many records were already checked, so each cleaning is
    // counted once.
    for (; countedCommands_ < commands.size(); ++countedCommands_) {
        const FactoryCommandRecord& command = commands[countedCommands_];
        if (command.code == Protocol::FACTORY_CLEANING.code && !command.arguments.empty())
            KeepCounters(ServiceCounters::AfterCleaning(eeprom_, command.arguments[0]));
    }
}

void VirtualPrinter::KeepCounters(const Eeprom& counted)
{
    for (std::size_t address = 0; address < counted.size(); ++address) {
        // Only bytes that differ are written, each through WriteEeprom.
        if (counted[address] != eeprom_[address])
            WriteEeprom(static_cast<std::uint8_t>(address), counted[address]);
    }
}

void VirtualPrinter::EjectPage(PrintedPage page)
{
    KeepCounters(ServiceCounters::AfterPage(eeprom_, page));
    tray_.Add(std::move(page));
    // Rendering is skipped when there is neither an output folder nor a callback.
    if (outputFolder_.empty() && !pageEjected_)
        return;
    const PageRenderer renderer;
    const RgbImage picture = renderer.Render(tray_.Last());
    // The path is cleared first, so a failed save leaves it empty.
    lastPicturePath_.clear();
    if (!outputFolder_.empty()) {
        const std::string path = NextPicturePath();
        if (PngWriter::Save(picture, path, renderer.DotsPerInch()))
            lastPicturePath_ = path;
    }
    if (pageEjected_)
        pageEjected_(tray_.Last(), picture);
}

std::string VirtualPrinter::NextPicturePath()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder(outputFolder_);
    // Errors are kept in ec and not reported here; a folder that cannot be used shows up as a
    // failed PNG save.
    fs::create_directories(folder, ec);
    if (lastPictureNumber_ < 0) {
        // Pictures of earlier runs stay; the new ones sort after them.
        lastPictureNumber_ = 0;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            lastPictureNumber_ = std::max(lastPictureNumber_, PictureNumber(it->path().filename().string()));
    }
    char name[32];
    // Example: if the folder already holds page-0012.png, the next name is page-0013.png.
    std::snprintf(name, sizeof name, "page-%04d.png", ++lastPictureNumber_);
    return (folder / name).string();
}
