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
    // The bytes of every data-channel send, as hex text, in order.
    std::vector<std::string> SentData() const
    {
        std::vector<std::string> sends;
        for (const std::string& line : lines) {
            if (line.find("\"op\":\"SendDataChannel\"") == std::string::npos)
                continue;
            const std::size_t from = line.find("\"data\":\"") + 8;
            sends.push_back(line.substr(from, line.find('"', from) - from));
        }
        return sends;
    }
    void Clear()
    {
        ops.clear();
        lines.clear();
    }

    std::vector<std::string> ops;
    std::vector<std::string> lines;
};
