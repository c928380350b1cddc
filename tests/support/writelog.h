#pragma once

#include <vector>

#include "link/linkinterceptor.h"

// The EEPROM addresses a record touched, in order: the writes the printer
// took, every write tried (a failed one too) and the reads.
class WriteLog final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        const int address = static_cast<int>(call.args[0].value);
        if (call.op == LinkOp::D4WriteEeprom) {
            tried.push_back(address);
            if (call.rc == RC_OK)
                addresses.push_back(address);
        }
        if (call.op == LinkOp::D4ReadEeprom)
            reads.push_back(address);
    }
    std::vector<int> addresses;
    std::vector<int> tried;
    std::vector<int> reads;
};
