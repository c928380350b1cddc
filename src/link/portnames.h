#pragma once

#include <string_view>

#include "linktypes.h"

// Printer port names as the system lists them ("USB001", "VXUSB2:", "LPT1:").
class PortNames {
public:
    // Begins with "USB", "VXUSB" or "LPT" (case-sensitive).
    static bool IsPrinterPort(std::string_view name);
    // USB port n gives 1024 + n, LPT port n gives 1151 + n (low 16 bits).
    // A name whose number is not a plain decimal gives 0, and so does a
    // name that is neither.
    static PortNumber NumberOf(std::string_view name);
};
