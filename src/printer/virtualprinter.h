#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/linktypes.h"
#include "link/printerstatusrecord.h"
#include "platform/clock.h"
#include "printer/eepromfile.h"

// The printer of the virtual printer: what stands at the end of the cable.
// It keeps its EEPROM (in a file between runs when given one), reports its
// state, error code and ink levels, and takes data. Timed states (restart,
// later printing and cleaning) run on the program's clock.
class VirtualPrinter {
public:
    using Eeprom = std::array<std::uint8_t, 256>;

    static constexpr std::int64_t RESTART_BUSY_MS = 3000;
    static constexpr std::int64_t POWER_ON_BUSY_MS = 3000;

    // An empty path keeps the EEPROM in memory only.
    VirtualPrinter(Clock& clock, ModelCode model, const std::string& eepromPath = {});

    ModelCode Model() const { return model_; }
    std::string ModelName() const;
    static std::string ModelName(ModelCode model);

    // Cable and power switch.
    bool PowerOn() const { return powerOn_; }
    void SetPowerOn(bool on);
    bool CableConnected() const { return cableConnected_; }
    void SetCableConnected(bool connected) { cableConnected_ = connected; }
    // Reachable through the cable: plugged in and switched on.
    bool Reachable() const { return powerOn_ && cableConnected_; }

    // State and error code as the status record reports them. A state set
    // here stays until changed; a timed state (busy after a restart) shows
    // over it until its time has run out.
    void SetState(std::uint8_t state, std::uint8_t errorCode = 0);
    std::uint8_t State() const;
    std::uint8_t ErrorCode() const;
    void ShowStateFor(std::uint8_t state, std::int64_t ms);
    void Restart();

    // Ink levels 0-100 in the record's ink order; a text word (for example
    // a marker such as "IC") can be set instead of a level.
    void SetInkLevel(std::size_t ink, int percent);
    void SetInkTextWord(std::size_t ink, std::uint16_t word);
    PrinterStatusRecord Status() const;

    // EEPROM, one byte at a time; every write is kept at once.
    std::uint8_t ReadEeprom(std::uint8_t address) const { return eeprom_[address]; }
    void WriteEeprom(std::uint8_t address, std::uint8_t value);
    const Eeprom& EepromImage() const { return eeprom_; }
    void RestoreFactoryImage();
    // False when the last write could not be kept in the file.
    bool EepromSaved() const { return eepromSaved_; }

    // Data channel. The printer refuses data while paper is out or while
    // told to (its input buffer full).
    bool AcceptsData() const;
    void SetRefuseData(bool refuse) { refuseData_ = refuse; }
    void ReceiveData(std::span<const std::uint8_t> data);
    const std::vector<std::uint8_t>& ReceivedData() const { return received_; }
    void ClearReceivedData() { received_.clear(); }

private:
    void SaveEeprom();

    Clock& clock_;
    ModelCode model_;
    std::unique_ptr<EepromFile> file_;
    Eeprom eeprom_{};
    bool eepromSaved_ = true;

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
};
