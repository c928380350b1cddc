#pragma once

#include <string>

// Ends the program when a caller breaks a hard limit of the print channel
// (an append above 1000 bytes, a run of 130 or more). It is called before
// anything of the broken command is stored, so no partial command is sent.
// The program's version shows the message in a box and quits; tests use one
// that records the message and leaves the call another way.
class FatalStop {
public:
    virtual ~FatalStop() = default;
    [[noreturn]] virtual void Stop(const std::string& message) = 0;
};

// Writes the message to standard error and exits with a failure status.
class StderrFatalStop final : public FatalStop {
public:
    [[noreturn]] void Stop(const std::string& message) override;
};
