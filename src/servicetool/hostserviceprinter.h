#pragma once

#include <memory>
#include <string>

#include "hostlink/hostclient.h"
#include "hostlink/posixhostprocess.h"
#include "link/interceptedlink.h"
#include "link/linktracer.h"
#include "servicetool/serviceprinter.h"
#include "servicetool/systemclock.h"

// A real printer from Linux: the maker's libraries in the link host under
// wine, spoken to as the window program speaks to it, each call with its
// deadline; traced when asked; the PC's own clock.
class HostServicePrinter final : public ServicePrinter {
public:
    struct Options {
        std::string hostProgram; // pictava-linkhost.exe
        std::string libraryFolder; // as the host sees it (Z:\...)
        std::string wine;
        std::string tracePath; // empty: no trace
    };

    explicit HostServicePrinter(const Options& options);

    DeviceLink& Link() override { return link_; }
    Clock& PrinterClock() override { return clock_; }

private:
    SystemClock clock_;
    PosixHostProcess process_;
    HostClient client_;
    InterceptedLink link_;
    std::unique_ptr<LinkTracer> tracer_;
};
