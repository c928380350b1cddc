#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "link/faultinjector.h"
#include "link/interceptedlink.h"
#include "link/linktracer.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinter/virtualprinterlink.h"

// The virtual printer as the program uses it: printer, its link, fault
// injection and (when asked for) the call trace, stacked behind one
// DeviceLink.
class VirtualPrinterStack {
public:
    struct Options {
        ModelCode model = MODEL_LINE_4100;
        std::string eepromPath; // empty: EEPROM in memory only
        std::string tracePath; // empty: no trace
        bool factoryImage = false; // start from the factory EEPROM, not the file
        // A printer without a mechanism file yet is drawn from this seed;
        // without one it is adjusted perfectly by its EEPROM.
        std::optional<std::uint32_t> mechanismSeed;
    };

    VirtualPrinterStack(Clock& clock, const Options& options);

    DeviceLink& Link() { return link_; }
    VirtualPrinter& Printer() { return printer_; }
    VirtualPrinterLink& PrinterLink() { return printerLink_; }
    FaultInjector& Faults() { return faults_; }
    // Another watcher of every call, after the fault injection.
    void AddInterceptor(LinkInterceptor& interceptor) { link_.AddInterceptor(interceptor); }
    // Null when no trace was asked for or its file could not be opened.
    const LinkTracer* Tracer() const { return tracer_.get(); }

private:
    VirtualPrinter printer_;
    VirtualPrinterLink printerLink_;
    FaultInjector faults_;
    std::unique_ptr<LinkTracer> tracer_;
    InterceptedLink link_;
};
