#pragma once

#include "link/devicelink.h"
#include "platform/clock.h"

// The printer the tool works on, with the clock its waits run on.
class ServicePrinter {
public:
    virtual ~ServicePrinter() = default;
    virtual DeviceLink& Link() = 0;
    virtual Clock& PrinterClock() = 0;
};
