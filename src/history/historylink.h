#pragma once

#include "link/devicelink.h"

class ServiceHistory;

// The program's link when the service history is on: forwards every call
// and tells the history what may change the EEPROM before it goes out (so
// the copy is taken first) and what it did after: each write, and each
// read that shows a value the printer stored on a command.
class HistoryLink final : public DeviceLink {
public:
    HistoryLink(DeviceLink& inner, ServiceHistory& history);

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

    // The data holds a factory command that makes the printer store a value
    // in its EEPROM (the Bi-D value command).
    static bool StoresEepromValue(const std::uint8_t* data, std::uint32_t length);

private:
    DeviceLink& inner_;
    ServiceHistory& history_;
};
