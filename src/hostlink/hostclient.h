#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hostlink/framereader.h"
#include "hostlink/hostmessage.h"
#include "hostlink/hostprocess.h"
#include "link/devicelink.h"
#include "link/linkop.h"

// The device link through the maker's libraries: each call goes to the link
// host (pictava-linkhost.exe, a 32-bit process that loads them), started
// through wine where the program is not on Windows. Every call has a
// deadline. A host that cannot be started answers RC_DLL_MISSING; one that
// dies, hangs past the deadline or answers what is no reply to the call is
// ended and the call fails with RC_NO_RESPONSE, as when the cable is
// pulled. The next call starts a fresh host.
class HostClient final : public DeviceLink {
public:
    static constexpr int DEFAULT_DEADLINE_MS = 30000;

    struct Options {
        std::string hostProgram; // pictava-linkhost.exe
        std::string libraryFolder; // the folder of the libraries, as the host names it
        std::string wine; // the program that runs the host; empty: start the host itself
        int deadlineMs = DEFAULT_DEADLINE_MS; // for one call, from its request to its reply
        // For starting the host and its hello: wine on a busy machine can
        // take seconds to start a program.
        int startDeadlineMs = DEFAULT_DEADLINE_MS;
        // Told what went wrong with the host, and what its hello said is missing.
        std::function<void(const std::string&)> warn;
    };

    HostClient(HostProcess& process, Options options);
    ~HostClient() override;
    HostClient(const HostClient&) = delete;
    HostClient& operator=(const HostClient&) = delete;

    // What the host said is missing at its hello, empty when everything is
    // there. Starts the host when needed.
    std::string Missing();
    // The printer ports the host's system lists.
    std::vector<std::string> PortNames();
    // Why the last call failed on the host's side, empty when it did not.
    const std::string& LastFault() const { return fault_; }

    ResultCode PortCloseByOsSw() override;
    ResultCode PortOpenByOsSw(PortNumber port) override;
    ResultCode CheckDeviceIDByOsSw() override;
    ResultCode GetIoErrorCodeByOsSw(std::int16_t* detail) override;
    ResultCode GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer) override;
    ResultCode SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2) override;
    ResultCode D4Negotiation(std::uint8_t* flag) override;
    ResultCode D4Termination(std::uint8_t* flag) override;
    ResultCode D4Reset(std::uint8_t* flag) override;
    ResultCode D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag) override;
    ResultCode D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag) override;
    ResultCode InquireStatus(PrinterStatusRecord* record, std::uint8_t* flag) override;
    ResultCode SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* flag) override;
    std::int16_t GetD4ErrorCode() override;
    void BinaryToHexAscii(std::uint8_t value, char* text) override;
    std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value) override;

    // The folder as the host sees it: under wine the root of the Linux
    // file system is drive Z:.
    static std::string WinePath(const std::string& folder);

private:
    // The reply to one request, or nullopt with fault_ and failure_ set.
    std::optional<HostMessage> Exchange(const HostMessage& request);
    std::optional<HostMessage> Call(LinkOp op, std::uint32_t a = 0, std::uint32_t b = 0);
    // A call whose only answer is its result.
    ResultCode Result(LinkOp op, std::uint32_t a = 0, std::uint32_t b = 0);
    bool Start();
    std::optional<HostMessage> Await(int deadlineMs);
    void Fail(ResultCode code, const std::string& why);
    void Stop();
    void Warn(const std::string& text) const;

    HostProcess& process_;
    Options options_;
    FrameReader reader_;
    std::string missing_;
    std::string fault_;
    ResultCode failure_ = RC_NO_RESPONSE;
    // A send too long for one frame is refused here, with this detail.
    std::optional<std::int16_t> localD4Detail_;
};
