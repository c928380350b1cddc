#pragma once

#include <QProcess>

#include "hostlink/hostprocess.h"

// The link host started with QProcess, for the window program: its
// standard error goes where the program's goes.
class QtHostProcess final : public HostProcess {
public:
    QtHostProcess();

    bool Start(const std::string& program, const std::vector<std::string>& arguments, int deadlineMs,
               std::string& error) override;
    bool Running() const override { return process_.state() != QProcess::NotRunning; }
    void Write(std::span<const std::uint8_t> bytes) override;
    ReadResult Read(std::vector<std::uint8_t>& bytes, int deadlineMs) override;
    void Stop(int waitMs) override;
    std::int64_t ProcessId() const override { return process_.processId(); }

private:
    QProcess process_;
};
