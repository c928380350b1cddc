#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The link host as a child process, behind one seam: the window program
// starts it with QProcess, the service tool with fork and exec. The
// protocol (HostClient) needs no more than this.
class HostProcess {
public:
    enum class ReadResult {
        Data, // bytes arrived
        TimedOut, // none within the time
        Ended, // the process has ended and nothing is left to read
    };

    virtual ~HostProcess() = default;

    // Starts program with its arguments; false with the reason when it
    // cannot be started within the time.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments, int deadlineMs,
                       std::string& error) = 0;
    virtual bool Running() const = 0;
    // Writes all of the bytes to the process's standard input.
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;
    // Appends what the process wrote to its standard output, waiting up to
    // deadlineMs for the first byte.
    virtual ReadResult Read(std::vector<std::uint8_t>& bytes, int deadlineMs) = 0;
    // Ends its standard input, waits up to waitMs for it to end, and kills
    // it when it has not.
    virtual void Stop(int waitMs) = 0;
    // 0 when none runs.
    virtual std::int64_t ProcessId() const = 0;
};
