#include "posixhostprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// How long a killed host may take to go.
constexpr int KILL_WAIT_MS = 5000;
// The exit code of a child whose exec failed; its parent learns why
// through the close-on-exec pipe.
constexpr int EXEC_FAILED = 127;

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

PosixHostProcess::~PosixHostProcess()
{
    if (Running())
        Stop(0);
    CloseInput();
    CloseOutput();
}

bool PosixHostProcess::Start(const std::string& program, const std::vector<std::string>& arguments, int /*deadlineMs*/,
                             std::string& error)
{
    CloseInput();
    CloseOutput();
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    int execStatus[2] = {-1, -1};
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0 || ::pipe2(execStatus, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        for (const int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], execStatus[0], execStatus[1]})
            if (fd >= 0)
                ::close(fd);
        return false;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: only async-signal-safe calls until exec.
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        const int why = errno;
        [[maybe_unused]] const ssize_t told = ::write(execStatus[1], &why, sizeof why);
        ::_exit(EXEC_FAILED);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::close(execStatus[1]);
    if (pid < 0) {
        error = std::strerror(errno);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::close(execStatus[0]);
        return false;
    }
    // The pipe closes at a successful exec; an errno arrives when it failed.
    int why = 0;
    ssize_t got = 0;
    do {
        got = ::read(execStatus[0], &why, sizeof why);
    } while (got < 0 && errno == EINTR);
    ::close(execStatus[0]);
    pid_ = pid;
    input_ = toChild[1];
    output_ = fromChild[0];
    if (got == static_cast<ssize_t>(sizeof why)) {
        error = program + ": " + std::strerror(why);
        Reap(KILL_WAIT_MS);
        CloseInput();
        CloseOutput();
        return false;
    }
    // A host that died leaves a closed pipe, not a signal that ends the
    // tool; the read after the write finds it gone.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

bool PosixHostProcess::Running() const
{
    if (pid_ <= 0)
        return false;
    // A host that ended between two calls is not running: the next call
    // starts a fresh one.
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_)
        pid_ = -1;
    return pid_ > 0;
}

void PosixHostProcess::Write(std::span<const std::uint8_t> bytes)
{
    // A host that is gone shows itself at the read that follows.
    if (input_ >= 0)
        WriteAll(input_, bytes.data(), bytes.size());
}

HostProcess::ReadResult PosixHostProcess::Read(std::vector<std::uint8_t>& bytes, int deadlineMs)
{
    if (output_ < 0)
        return ReadResult::Ended;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs > 0 ? deadlineMs : 0);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd watched{.fd = output_, .events = POLLIN, .revents = 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return ReadResult::TimedOut;
        std::array<std::uint8_t, 4096> buffer{};
        const ssize_t got = ::read(output_, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // End of its output: the host has ended.
            CloseOutput();
            Reap(KILL_WAIT_MS);
            return ReadResult::Ended;
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
        return ReadResult::Data;
    }
}

void PosixHostProcess::Stop(int waitMs)
{
    CloseInput();
    if (Running() && !Reap(waitMs)) {
        ::kill(pid_, SIGKILL);
        Reap(KILL_WAIT_MS);
    }
    CloseOutput();
}

bool PosixHostProcess::Reap(int waitMs)
{
    if (!Running())
        return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            pid_ = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // A host ends within milliseconds of its input closing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PosixHostProcess::CloseInput()
{
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
}

void PosixHostProcess::CloseOutput()
{
    if (output_ >= 0)
        ::close(output_);
    output_ = -1;
}
