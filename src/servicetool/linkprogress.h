#pragma once

#include <cstdint>
#include <string>

#include "link/linkinterceptor.h"

class ServiceReport;

// Progress of long work for someone at a terminal: the EEPROM bytes
// written and read and the data sent so far, under the busy text. It only
// watches the calls, so the printer gets the same calls with or without it.
class LinkProgress final : public LinkInterceptor {
public:
    explicit LinkProgress(ServiceReport& report)
        : report_(report)
    {
    }

    // The busy text the counts stand under; counting starts anew.
    void Begin(const std::string& text);
    void AfterCall(const LinkCall& call) override;

private:
    ServiceReport& report_;
    std::string text_;
    int writes_ = 0;
    int reads_ = 0;
    std::uint64_t sent_ = 0;
};
