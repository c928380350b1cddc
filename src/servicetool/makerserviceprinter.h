#pragma once

#include <memory>
#include <string>

#include "link/interceptedlink.h"
#include "link/linktracer.h"
#include "linkhost/makerlibraries.h"
#include "linkhost/makerlibrarylink.h"
#include "servicetool/serviceprinter.h"
#include "servicetool/systemclock.h"

// A real printer on 32-bit Windows: the maker's libraries loaded into the
// tool itself, called directly, traced when asked; the PC's own clock.
class MakerServicePrinter final : public ServicePrinter {
public:
    MakerServicePrinter(const std::string& libraryFolder, const std::string& tracePath);

    DeviceLink& Link() override { return link_; }
    Clock& PrinterClock() override { return clock_; }
    // What could not be loaded or found; empty when all is there.
    const std::string& Missing() const { return libraries_.Missing(); }

private:
    SystemClock clock_;
    MakerLibraries libraries_;
    MakerLibraryLink libraryLink_;
    InterceptedLink link_;
    std::unique_ptr<LinkTracer> tracer_;
};
