#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

#include "hostlink/framereader.h"
#include "link/devicelink.h"
#include "link/linkop.h"

// The device link through the maker's libraries: each call goes to the link
// host (pictava-linkhost.exe, a 32-bit process that loads them), started
// through wine where the program is not on Windows. Every call has a
// deadline. A host that cannot be started answers RC_DLL_MISSING; one that
// dies, hangs past the deadline or answers what is no reply to the call is
// ended and the call fails with RC_NO_RESPONSE, as when the cable is
// pulled. The next call starts a fresh host (the program's Get Status
// reconnects through it).
class HostedLink final : public DeviceLink {
public:
    static constexpr int DEFAULT_DEADLINE_MS = 30000;

    struct Options {
        QString hostProgram; // pictava-linkhost.exe
        QString libraryFolder; // the folder of OSSWITCH.DLL, D4COMM.DLL, DATAMANU.DLL
        QString wine; // the program that runs the host; empty: start the host itself
        int deadlineMs = DEFAULT_DEADLINE_MS; // for one call, from its request to its reply
        // For starting the host and its hello: wine on a busy machine can
        // take seconds to start a program.
        int startDeadlineMs = DEFAULT_DEADLINE_MS;
    };

    explicit HostedLink(Options options);
    ~HostedLink() override;
    HostedLink(const HostedLink&) = delete;
    HostedLink& operator=(const HostedLink&) = delete;

    // What the host said is missing at its hello ("OSSWITCH.DLL missing;
    // ..."), empty when everything is there. Starts the host when needed.
    QString Missing();
    // The printer ports the host's system lists (USB..., VXUSB..., LPT...).
    QStringList PortNames();
    // Why the last call failed on the host's side, empty when it did not.
    const QString& LastFault() const { return fault_; }
    bool HostRunning() const { return process_.state() != QProcess::NotRunning; }
    // The host's process id, 0 when none runs (the tests end it mid-call).
    qint64 HostProcessId() const { return process_.processId(); }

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

private:
    // The reply to one request, or nullopt with fault_ and failure_ set.
    std::optional<HostMessage> Exchange(const HostMessage& request);
    std::optional<HostMessage> Call(LinkOp op, std::uint32_t a = 0, std::uint32_t b = 0);
    // A call whose only answer is its result.
    ResultCode Result(LinkOp op, std::uint32_t a = 0, std::uint32_t b = 0);
    bool Start();
    std::optional<HostMessage> Await(int deadlineMs);
    void Fail(ResultCode code, const QString& why);
    void Stop();

    Options options_;
    QProcess process_;
    FrameReader reader_;
    QString missing_;
    QString fault_;
    ResultCode failure_ = RC_NO_RESPONSE;
    // A send too long for one frame is refused here, with this detail.
    std::optional<std::int16_t> localD4Detail_;
};
