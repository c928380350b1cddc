#pragma once

#include <string>
#include <vector>

#include "link/linkinterceptor.h"
#include "link/linktracer.h"

// Remembers every device-link call as its trace line, for tests that check
// which calls a window made and in what order.
class CallRecorder final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        ops.push_back(std::string(LinkOpNames::Name(call.op)));
        lines.push_back(LinkTracer::Format(call));
    }
    void Clear()
    {
        ops.clear();
        lines.clear();
    }

    std::vector<std::string> ops;
    std::vector<std::string> lines;
};
