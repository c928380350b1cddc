#pragma once

#include <QString>
#include <QStringList>

#include "hostedlink/qthostprocess.h"
#include "hostlink/hostclient.h"
#include "link/devicelink.h"

// The device link through the maker's libraries for the window program:
// the link host's protocol (HostClient, which gives every call its
// deadline and turns a dead, hung or garbled host into RC_NO_RESPONSE)
// over a host started with QProcess, through wine where the program is not
// on Windows.
class HostedLink final : public DeviceLink {
public:
    static constexpr int DEFAULT_DEADLINE_MS = HostClient::DEFAULT_DEADLINE_MS;

    struct Options {
        QString hostProgram; // pictava-linkhost.exe
        QString libraryFolder; // the folder of OSSWITCH.DLL, D4COMM.DLL, DATAMANU.DLL
        QString wine; // the program that runs the host; empty: start the host itself
        int deadlineMs = DEFAULT_DEADLINE_MS; // for one call, from its request to its reply
        // For starting the host and its hello: wine on a busy machine can
        // take seconds to start a program.
        int startDeadlineMs = DEFAULT_DEADLINE_MS;
    };

    explicit HostedLink(const Options& options);
    HostedLink(const HostedLink&) = delete;
    HostedLink& operator=(const HostedLink&) = delete;

    // What the host said is missing at its hello ("OSSWITCH.DLL missing;
    // ..."), empty when everything is there. Starts the host when needed.
    QString Missing();
    // The printer ports the host's system lists (USB..., VXUSB..., LPT...).
    QStringList PortNames();
    // Why the last call failed on the host's side, empty when it did not.
    const QString& LastFault() const;
    bool HostRunning() const { return process_.Running(); }
    // The host's process id, 0 when none runs (the tests end it mid-call).
    qint64 HostProcessId() const { return process_.ProcessId(); }

    ResultCode PortCloseByOsSw() override { return client_.PortCloseByOsSw(); }
    ResultCode PortOpenByOsSw(PortNumber port) override { return client_.PortOpenByOsSw(port); }
    ResultCode CheckDeviceIDByOsSw() override { return client_.CheckDeviceIDByOsSw(); }
    ResultCode GetIoErrorCodeByOsSw(std::int16_t* detail) override { return client_.GetIoErrorCodeByOsSw(detail); }
    ResultCode GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer) override
    {
        return client_.GetModelNameByOsSw(buffer);
    }
    ResultCode SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2) override
    {
        return client_.SetD4CommandRCode(key1, key2);
    }
    ResultCode D4Negotiation(std::uint8_t* flag) override { return client_.D4Negotiation(flag); }
    ResultCode D4Termination(std::uint8_t* flag) override { return client_.D4Termination(flag); }
    ResultCode D4Reset(std::uint8_t* flag) override { return client_.D4Reset(flag); }
    ResultCode D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag) override
    {
        return client_.D4ReadEeprom(address, value, flag);
    }
    ResultCode D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag) override
    {
        return client_.D4WriteEeprom(address, value, flag);
    }
    ResultCode InquireStatus(PrinterStatusRecord* record, std::uint8_t* flag) override
    {
        return client_.InquireStatus(record, flag);
    }
    ResultCode SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* flag) override
    {
        return client_.SendDataChannel(data, length, flag);
    }
    std::int16_t GetD4ErrorCode() override { return client_.GetD4ErrorCode(); }
    void BinaryToHexAscii(std::uint8_t value, char* text) override { client_.BinaryToHexAscii(value, text); }
    std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value) override
    {
        return client_.HexAsciiToBinary(text, value);
    }

private:
    // The process outlives the protocol, which stops it when it goes.
    QtHostProcess process_;
    HostClient client_;
    mutable QString fault_;
};
