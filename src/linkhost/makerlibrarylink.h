#pragma once

#include "link/devicelink.h"
#include "linkhost/makerlibraries.h"

// The device link of a real printer where the maker's libraries load into
// this process (32-bit Windows): each operation calls its library at once.
// An operation that was not found answers RC_DLL_MISSING, as through the
// link host.
class MakerLibraryLink final : public DeviceLink {
public:
    explicit MakerLibraryLink(const MakerLibraries& libraries)
        : libraries_(libraries)
    {
    }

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
    // A result code is the low 16 bits of eax.
    ResultCode Result(LinkOp op, std::initializer_list<std::uint32_t> words) const;

    const MakerLibraries& libraries_;
};
