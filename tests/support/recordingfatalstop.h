#pragma once

#include <stdexcept>
#include <string>

#include "platform/fatalstop.h"

// Instead of ending the test run, a broken limit throws, carrying the
// message the technician would have seen.
class RecordingFatalStop final : public FatalStop {
public:
    struct Stopped : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    [[noreturn]] void Stop(const std::string& message) override
    {
        lastMessage = message;
        throw Stopped(message);
    }
    std::string lastMessage;
};
