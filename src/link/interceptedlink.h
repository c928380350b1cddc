#pragma once

#include <optional>
#include <vector>

#include "devicelink.h"
#include "linkinterceptor.h"

// A DeviceLink that forwards to another and lets interceptors fail calls or
// watch them (fault injection, the call trace).
class InterceptedLink final : public DeviceLink {
public:
    explicit InterceptedLink(DeviceLink& inner);

    // Interceptors are asked in the order added; the first fault wins.
    void AddInterceptor(LinkInterceptor& interceptor);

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
    // Runs one ResultCode call: asks for a fault, else forwards, then reports.
    template <typename Forward, typename Complete> ResultCode Run(LinkCall& call, Forward forward, Complete complete);
    void Report(const LinkCall& call);

    DeviceLink& inner_;
    std::vector<LinkInterceptor*> interceptors_;
    // Details of the last injected failure, reported until a call reaches the printer.
    std::optional<std::int16_t> injectedD4Detail_;
    std::optional<std::int16_t> injectedIoDetail_;
};
