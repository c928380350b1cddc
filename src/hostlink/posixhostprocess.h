#pragma once

#include <sys/types.h>

#include "hostlink/hostprocess.h"

// The link host started with fork and exec, for the service tool on Linux:
// pipes to its standard input and output, poll with a deadline for its
// replies; its standard error is the tool's.
class PosixHostProcess final : public HostProcess {
public:
    PosixHostProcess() = default;
    ~PosixHostProcess() override;
    PosixHostProcess(const PosixHostProcess&) = delete;
    PosixHostProcess& operator=(const PosixHostProcess&) = delete;

    bool Start(const std::string& program, const std::vector<std::string>& arguments, int deadlineMs,
               std::string& error) override;
    bool Running() const override;
    void Write(std::span<const std::uint8_t> bytes) override;
    ReadResult Read(std::vector<std::uint8_t>& bytes, int deadlineMs) override;
    void Stop(int waitMs) override;
    std::int64_t ProcessId() const override { return Running() ? pid_ : 0; }

private:
    // Collects the process once it has ended; true when it has.
    bool Reap(int waitMs);
    void CloseInput();
    void CloseOutput();

    // Cleared once the process is collected, which Running() may do.
    mutable pid_t pid_ = -1;
    int input_ = -1; // its standard input, our end
    int output_ = -1; // its standard output, our end
};
