#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "link/linkinterceptor.h"

// Every byte the printer took on the data channel, in order, while
// recording. With `skipReadyWaitInitialise` a send of the lone
// printer-initialise is left out: the ready wait sends one each poll, as
// often as the printer keeps it waiting.
class SentBytes final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        if (!recording || call.op != LinkOp::SendDataChannel || call.injected || call.rc != RC_OK)
            return;
        static constexpr std::uint8_t INITIALISE[] = {0x1B, 0x40};
        if (skipReadyWaitInitialise
            && std::equal(call.data.begin(), call.data.end(), std::begin(INITIALISE), std::end(INITIALISE)))
            return;
        bytes.insert(bytes.end(), call.data.begin(), call.data.end());
    }

    bool recording = true;
    bool skipReadyWaitInitialise = false;
    std::vector<std::uint8_t> bytes;
};
