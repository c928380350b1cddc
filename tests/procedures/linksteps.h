#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/linkinterceptor.h"
#include "link/linkop.h"

// The device-link calls of a procedure, one short word each, so a test
// reads the order of what went to the printer at a glance: "R60" reads
// EEPROM byte 0x60, "W5C=03" writes it, "Q" asks the status, "S" sends on
// the data channel. A call that failed ends in "!".
class LinkSteps final : public LinkInterceptor {
public:
    void AfterCall(const LinkCall& call) override
    {
        std::string step;
        switch (call.op) {
        case LinkOp::D4ReadEeprom:
            step = "R" + Hex2(call.args[0].value);
            break;
        case LinkOp::D4WriteEeprom:
            step = "W" + Hex2(call.args[0].value) + "=" + Hex2(call.args[1].value);
            break;
        case LinkOp::InquireStatus:
            step = "Q";
            break;
        case LinkOp::SendDataChannel:
            step = "S";
            sends.emplace_back(call.data.begin(), call.data.end());
            break;
        default:
            step = std::string(LinkOpNames::Name(call.op));
            break;
        }
        if (call.rc.has_value() && *call.rc != RC_OK)
            step += "!";
        steps.push_back(step);
    }

    void Clear()
    {
        steps.clear();
        sends.clear();
    }

    std::vector<std::string> steps;
    // The bytes of every data-channel call, in order.
    std::vector<std::vector<std::uint8_t>> sends;

private:
    static std::string Hex2(std::int64_t value)
    {
        static constexpr char digits[] = "0123456789ABCDEF";
        return {digits[(value >> 4) & 0x0F], digits[value & 0x0F]};
    }
};
