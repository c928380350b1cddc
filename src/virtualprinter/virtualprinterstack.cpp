/*
 * Builds the printer, its link and the intercepted link over it, then adds the fault injector,
 * then the tracer only when its file opened.
 */
#include "virtualprinterstack.h"

VirtualPrinterStack::VirtualPrinterStack(Clock& clock, const Options& options)
    : printer_(clock, options.model, options.eepromPath, options.mechanismSeed)
    , printerLink_(printer_)
    , link_(printerLink_)
{
    // This replaces whatever EEPROM image the file supplied.
    if (options.factoryImage)
        printer_.RestoreFactoryImage();
    link_.AddInterceptor(faults_);
    if (!options.tracePath.empty()) {
        tracer_ = std::make_unique<LinkTracer>(options.tracePath);
        if (tracer_->IsOpen())
            link_.AddInterceptor(*tracer_);
        else
            tracer_.reset();
    }
}
