#pragma once

#include <filesystem>
#include <string>

#include "link/linktypes.h"
#include "servicetool/serviceprinter.h"
#include "servicetool/simulatedclock.h"
#include "virtualprinter/virtualprinterstack.h"

// The virtual printer of the window program, on the same files: its EEPROM
// and mechanism in the user's data folder, so a backup written in one is
// read in the other. Its time is simulated (simulatedclock.h).
class VirtualServicePrinter final : public ServicePrinter {
public:
    struct Options {
        ModelCode model = MODEL_LINE_4100;
        std::filesystem::path dataFolder;
        std::string tracePath; // empty: no trace
        bool factoryImage = false;
    };

    explicit VirtualServicePrinter(const Options& options);

    DeviceLink& Link() override { return stack_.Link(); }
    Clock& PrinterClock() override { return clock_; }
    VirtualPrinterStack& Stack() { return stack_; }

    // The window program's data folder: $XDG_DATA_HOME, or
    // ~/.local/share, then Pictava/pictava-adjust (on Windows under
    // %LOCALAPPDATA%).
    static std::filesystem::path DataFolder();
    // The EEPROM file of a model in that folder.
    static std::filesystem::path EepromFile(const std::filesystem::path& dataFolder, ModelCode model);

private:
    SimulatedClock clock_;
    VirtualPrinterStack stack_;
};
