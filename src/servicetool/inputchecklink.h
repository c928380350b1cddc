#pragma once

#include "link/devicelink.h"
#include "link/hexascii.h"

// A link that reaches no printer: every printer call fails with
// RC_LINK_ERROR and is counted. The tool runs a record's own input checks over it before it
// connects, so input the record refuses is refused before anything is sent
// and in the record's own words.
class InputCheckLink final : public DeviceLink {
public:
    int Calls() const { return calls_; }

    ResultCode PortCloseByOsSw() override { return Refuse(); }
    ResultCode PortOpenByOsSw(PortNumber) override { return Refuse(); }
    ResultCode CheckDeviceIDByOsSw() override { return Refuse(); }
    ResultCode GetIoErrorCodeByOsSw(std::int16_t*) override { return Refuse(); }
    ResultCode GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE>) override { return Refuse(); }
    ResultCode SetD4CommandRCode(std::uint8_t, std::uint8_t) override { return Refuse(); }
    ResultCode D4Negotiation(std::uint8_t*) override { return Refuse(); }
    ResultCode D4Termination(std::uint8_t*) override { return Refuse(); }
    ResultCode D4Reset(std::uint8_t*) override { return Refuse(); }
    ResultCode D4ReadEeprom(std::uint32_t, std::uint8_t*, std::uint8_t*) override { return Refuse(); }
    ResultCode D4WriteEeprom(std::uint32_t, std::uint8_t, std::uint8_t*) override { return Refuse(); }
    ResultCode InquireStatus(PrinterStatusRecord*, std::uint8_t*) override { return Refuse(); }
    ResultCode SendDataChannel(const std::uint8_t*, std::uint32_t, std::uint8_t*) override { return Refuse(); }
    std::int16_t GetD4ErrorCode() override
    {
        ++calls_;
        return 0;
    }
    // The hex text conversions are the library's own work, which the input
    // checks use; they answer as every link does.
    void BinaryToHexAscii(std::uint8_t value, char* text) override { HexAscii::BinaryToHexAscii(value, text); }
    std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value) override
    {
        return HexAscii::HexAsciiToBinary(text, value);
    }

private:
    ResultCode Refuse()
    {
        ++calls_;
        return RC_LINK_ERROR;
    }

    int calls_ = 0;
};
