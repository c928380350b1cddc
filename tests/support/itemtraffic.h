#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/linkinterceptor.h"

// The calls of one handler that matter to an item, in order: "W68:48" for
// an EEPROM write, "R68" for a read, "S<hex>" for data sent. The ready
// waits' status reads and printer initialisations are left out.
class ItemTraffic final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        if (call.op == LinkOp::SendDataChannel && call.rc == RC_D4_ERROR && !call.injected) {
            ++refusals;
            if (onRefusal)
                onRefusal();
        }
        if (call.injected || (call.rc && *call.rc != RC_OK))
            return;
        switch (call.op) {
        case LinkOp::D4WriteEeprom:
            steps.push_back("W" + Hex(call.args[0].value) + ":" + Hex(call.args[1].value));
            break;
        case LinkOp::D4ReadEeprom:
            steps.push_back("R" + Hex(call.args[0].value));
            break;
        case LinkOp::SendDataChannel: {
            std::string data;
            for (const std::uint8_t byte : call.data)
                data += Hex(byte);
            if (data != "1B40")
                steps.push_back("S" + data);
            break;
        }
        default:
            break;
        }
    }
    static std::string Hex(std::int64_t byte)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        return {digits[(byte >> 4) & 0x0F], digits[byte & 0x0F]};
    }

    std::vector<std::string> steps;
    // Sends the printer refused for now.
    int refusals = 0;
    std::function<void()> onRefusal;
};
