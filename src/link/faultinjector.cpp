/*
 * Keeps one-shot rules in a list, each counted down by matching calls, and standing rules in an
 * array indexed by LinkOp. BeforeCall is asked before every counted call and returns the fault to
 * inject, if there is one.
 */
#include "faultinjector.h"

#include <cstddef>

void FaultInjector::FailCall(int n, ResultCode code, std::int16_t detail)
{
    // Counts below 1 are ignored. remaining is n - 1, so n = 1 fires on the very next call.
    if (n >= 1)
        pending_.push_back({std::nullopt, n - 1, {code, detail}});
}

void FaultInjector::FailNthCallOf(LinkOp op, int n, ResultCode code, std::int16_t detail)
{
    if (n >= 1)
        pending_.push_back({op, n - 1, {code, detail}});
}

void FaultInjector::FailEveryCallOf(LinkOp op, ResultCode code, std::int16_t detail)
{
    every_[static_cast<std::size_t>(op)] = InjectedFault{code, detail};
}

void FaultInjector::ClearEveryCallOf(LinkOp op)
{
    every_[static_cast<std::size_t>(op)].reset();
}

void FaultInjector::Clear()
{
    pending_.clear();
    every_.fill(std::nullopt);
}

bool FaultInjector::HasFaults() const
{
    if (!pending_.empty())
        return true;
    for (const auto& fault : every_) {
        if (fault)
            return true;
    }
    return false;
}

std::optional<InjectedFault> FaultInjector::BeforeCall(LinkOp op)
{
    // A standing rule for this operation comes first. The pending rules are still counted below.
    std::optional<InjectedFault> result = every_[static_cast<std::size_t>(op)];
    // Every pending rule that counts this call moves on, even when an
    // earlier rule already fired, so the counts stay "calls from now".
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->op && *it->op != op) {
            ++it;
            continue;
        }
        if (it->remaining == 0) {
            // If several rules fire on one call, the standing rule wins, and otherwise the
            // earliest added. The others are used up anyway: FailCall(1) and FailNthCallOf(op, 1)
            // both go on the next call of op, and only the first one's fault comes back.
            if (!result)
                result = it->fault;
            it = pending_.erase(it);
        } else {
            --it->remaining;
            ++it;
        }
    }
    return result;
}
