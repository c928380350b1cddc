#pragma once

#include <array>
#include <optional>
#include <vector>

#include "linkinterceptor.h"

// Fails chosen device-link calls with a chosen code: for tests, and for a
// technician in training who wants to see how the program reacts. Only calls
// that return a ResultCode count and can fail.
class FaultInjector final : public LinkInterceptor {
public:
    // The nth counted call from now, whatever its operation (1 = the next).
    void FailCall(int n, ResultCode code, std::int16_t detail = 0);
    // The nth call of one operation from now (1 = the next of that operation).
    void FailNthCallOf(LinkOp op, int n, ResultCode code, std::int16_t detail = 0);
    // The nth call of one operation from now answers RC_OK without reaching
    // the printer: a command lost on the way that the link reports as sent.
    void DropNthCallOf(LinkOp op, int n) { FailNthCallOf(op, n, RC_OK); }
    // Every call of one operation until cleared.
    void FailEveryCallOf(LinkOp op, ResultCode code, std::int16_t detail = 0);
    void ClearEveryCallOf(LinkOp op);
    void Clear();
    // Some call is still set to fail.
    bool HasFaults() const;

    std::optional<InjectedFault> BeforeCall(LinkOp op) override;

private:
    struct Pending {
        std::optional<LinkOp> op; // absent: any operation
        int remaining = 0; // calls still to pass before it fires
        InjectedFault fault;
    };
    std::vector<Pending> pending_;
    std::array<std::optional<InjectedFault>, LINK_OP_COUNT> every_{};
};
