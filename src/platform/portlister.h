#pragma once

#include <optional>
#include <string>
#include <vector>

// The printer ports of the machine, in the order the system gives them.
class PortLister {
public:
    virtual ~PortLister() = default;
    // Absent when the enumeration failed.
    virtual std::optional<std::vector<std::string>> PrinterPorts() = 0;
};
