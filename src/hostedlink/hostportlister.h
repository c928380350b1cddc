#pragma once

#include "hostedlink/hostedlink.h"
#include "platform/portlister.h"

// The connection window's port list as the link host's system gives it:
// the printer ports of the machine the maker's libraries run on.
class HostPortLister final : public PortLister {
public:
    explicit HostPortLister(HostedLink& link)
        : link_(link)
    {
    }

    std::optional<std::vector<std::string>> PrinterPorts() override
    {
        const QStringList names = link_.PortNames();
        if (!link_.LastFault().isEmpty())
            return std::nullopt;
        std::vector<std::string> ports;
        for (const QString& name : names)
            ports.push_back(name.toStdString());
        return ports;
    }

private:
    HostedLink& link_;
};
