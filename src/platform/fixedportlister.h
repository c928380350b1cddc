#pragma once

#include "portlister.h"

// A fixed list (or a failing enumeration), for tests and for the virtual printer.
class FixedPortLister final : public PortLister {
public:
    explicit FixedPortLister(std::optional<std::vector<std::string>> ports)
        : ports_(std::move(ports))
    {
    }
    std::optional<std::vector<std::string>> PrinterPorts() override { return ports_; }
    void SetPorts(std::optional<std::vector<std::string>> ports) { ports_ = std::move(ports); }

private:
    std::optional<std::vector<std::string>> ports_;
};
