/*
 * Places the window program's virtual printer in the same data folder and builds its stack with
 * the simulated clock. Only the path and the options differ from the window's printer.
 */
#include "virtualserviceprinter.h"

#include <cstdlib>
#include <random>

namespace {

// An unset or empty variable gives an empty path, so a caller can test it with empty().
std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

// clock_ is declared before stack_, so it is already constructed when stack_ takes it. The EEPROM
// path is derived from the data folder and the model, and the mechanism seed is new on each run.
VirtualServicePrinter::VirtualServicePrinter(const Options& options)
    : stack_(clock_,
             VirtualPrinterStack::Options{.model = options.model,
                                          .eepromPath = EepromFile(options.dataFolder, options.model).string(),
                                          .tracePath = options.tracePath,
                                          .factoryImage = options.factoryImage,
                                          // A printer met for the first time is a fresh one, as in the window.
                                          .mechanismSeed = std::random_device{}()})
{
}

std::filesystem::path VirtualServicePrinter::DataFolder()
{
#ifdef _WIN32
    // Where the window program keeps them on Windows.
    return FromEnvironment("LOCALAPPDATA") / "Pictava" / "pictava-adjust";
#else
    std::filesystem::path base = FromEnvironment("XDG_DATA_HOME");
    // A relative $XDG_DATA_HOME is ignored in favour of $HOME. When HOME is also unset, base is
    // empty and the result is the relative path "Pictava/pictava-adjust".
    if (base.empty() || base.is_relative()) {
        const std::filesystem::path home = FromEnvironment("HOME");
        base = home.empty() ? std::filesystem::path() : home / ".local" / "share";
    }
    return base / "Pictava" / "pictava-adjust";
#endif
}

std::filesystem::path VirtualServicePrinter::EepromFile(const std::filesystem::path& dataFolder, ModelCode model)
{
    // Any model other than MODEL_LINE_4200 gets the 4100 file.
    return dataFolder / (model == MODEL_LINE_4200 ? "virtual-printer-4200.eep" : "virtual-printer-4100.eep");
}
