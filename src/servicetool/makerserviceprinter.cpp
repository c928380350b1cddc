/*
 * Chains the libraries, their link and the intercepted link in declaration order. A trace is added
 * only when its file opens; otherwise it is dropped.
 */
#include "makerserviceprinter.h"

MakerServicePrinter::MakerServicePrinter(const std::string& libraryFolder, const std::string& tracePath)
    : libraries_(libraryFolder)
    , libraryLink_(libraries_)
    , link_(libraryLink_)
{
    if (tracePath.empty())
        return;
    tracer_ = std::make_unique<LinkTracer>(tracePath);
    if (tracer_->IsOpen())
        link_.AddInterceptor(*tracer_);
    else
        tracer_.reset();
}
