/*
 * Builds the host-backed link for a real printer, optionally traced.
 */
#include "hostserviceprinter.h"

#include <cstdio>

HostServicePrinter::HostServicePrinter(const Options& options)
    : client_(process_,
              {.hostProgram = options.hostProgram,
               .libraryFolder = options.libraryFolder,
               .wine = options.wine,
               .deadlineMs = HostClient::DEFAULT_DEADLINE_MS,
               .startDeadlineMs = HostClient::DEFAULT_DEADLINE_MS,
               .warn = [](const std::string& text) { std::fprintf(stderr, "Link host: %s\n", text.c_str()); }})
    , link_(client_)
{
    // With no trace path, or with a trace file that fails to open, the link runs untraced and no
    // error is raised.
    if (options.tracePath.empty())
        return;
    tracer_ = std::make_unique<LinkTracer>(options.tracePath);
    if (tracer_->IsOpen())
        link_.AddInterceptor(*tracer_);
    else
        tracer_.reset();
}
