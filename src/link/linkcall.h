#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "linkop.h"
#include "resultcode.h"

// One device-link call as seen at the interface: its arguments, its result
// and what it handed back. Views point into the caller's buffers and are
// valid only while the call is being reported.
struct LinkCall {
    struct Field {
        std::string_view name;
        std::int64_t value = 0;
    };
    static constexpr std::size_t MAX_FIELDS = 2;

    explicit LinkCall(LinkOp op_)
        : op(op_)
    {
    }

    LinkOp op;
    std::array<Field, MAX_FIELDS> args{};
    std::size_t argCount = 0;
    std::optional<ResultCode> rc; // absent for the calls that return no ResultCode
    std::array<Field, MAX_FIELDS> outputs{};
    std::size_t outputCount = 0;
    std::string_view text; // model name handed back
    std::span<const std::uint8_t> data; // bytes sent on the data channel
    bool injected = false; // failed by fault injection, never reached the printer

    void AddArg(std::string_view name, std::int64_t value) { args[argCount++] = {name, value}; }
    void AddOutput(std::string_view name, std::int64_t value) { outputs[outputCount++] = {name, value}; }
};
