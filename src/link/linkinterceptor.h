#pragma once

#include <cstdint>
#include <optional>

#include "linkcall.h"
#include "linkop.h"
#include "resultcode.h"

// A failure handed back instead of the printer's answer.
struct InjectedFault {
    ResultCode code = RC_OK;
    std::int16_t detail = 0; // what GetD4ErrorCode / GetIoErrorCodeByOsSw report afterwards
};

// Sees every call that passes an InterceptedLink.
class LinkInterceptor {
public:
    virtual ~LinkInterceptor() = default;
    // Asked before each call that returns a ResultCode; a fault stops the call.
    virtual std::optional<InjectedFault> BeforeCall(LinkOp) { return std::nullopt; }
    // Told after every call, injected failures included.
    virtual void AfterCall(const LinkCall&) { }
};
