#pragma once

#include <cstdint>
#include <vector>

#include "link/devicelink.h"

// A link that only takes data: each data-channel message is appended to a
// byte vector, or counted and dropped. Every other call succeeds and does
// nothing. For writing print files and for measuring the patterns, where
// no printer stands at the other end.
class ByteSinkLink final : public DeviceLink {
public:
    // Without a vector the bytes are dropped, so sending allocates nothing.
    explicit ByteSinkLink(std::vector<std::uint8_t>* collect = nullptr)
        : collect_(collect)
    {
    }

    std::uint64_t BytesTaken() const { return bytes_; }
    std::uint64_t Messages() const { return messages_; }

    ResultCode PortCloseByOsSw() override { return RC_OK; }
    ResultCode PortOpenByOsSw(PortNumber) override { return RC_OK; }
    ResultCode CheckDeviceIDByOsSw() override { return RC_OK; }
    ResultCode GetIoErrorCodeByOsSw(std::int16_t* detail) override;
    ResultCode GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer) override;
    ResultCode SetD4CommandRCode(std::uint8_t, std::uint8_t) override { return RC_OK; }
    ResultCode D4Negotiation(std::uint8_t*) override { return RC_OK; }
    ResultCode D4Termination(std::uint8_t*) override { return RC_OK; }
    ResultCode D4Reset(std::uint8_t*) override { return RC_OK; }
    ResultCode D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag) override;
    ResultCode D4WriteEeprom(std::uint32_t, std::uint8_t, std::uint8_t*) override { return RC_OK; }
    ResultCode InquireStatus(PrinterStatusRecord*, std::uint8_t*) override { return RC_OK; }
    ResultCode SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* flag) override;
    std::int16_t GetD4ErrorCode() override { return 0; }
    void BinaryToHexAscii(std::uint8_t value, char* text) override;
    std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value) override;

private:
    std::vector<std::uint8_t>* collect_;
    std::uint64_t bytes_ = 0;
    std::uint64_t messages_ = 0;
};
