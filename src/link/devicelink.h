#pragma once

#include <cstdint>
#include <span>

#include "linktypes.h"
#include "printerstatusrecord.h"
#include "resultcode.h"

// Every printer access of the program goes through this interface. The
// operations keep the shapes of the maker's device-link libraries: a 16-bit
// ResultCode, a flag byte the caller sets to 0 and never reads, details
// fetched through pointer-to-detail calls.
class DeviceLink {
public:
    virtual ~DeviceLink() = default;

    // Port library.
    virtual ResultCode PortCloseByOsSw() = 0;
    virtual ResultCode PortOpenByOsSw(PortNumber port) = 0;
    virtual ResultCode CheckDeviceIDByOsSw() = 0;
    virtual ResultCode GetIoErrorCodeByOsSw(std::int16_t* detail) = 0;
    virtual ResultCode GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer) = 0;

    // Packet-channel library.
    virtual ResultCode SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2) = 0;
    virtual ResultCode D4Negotiation(std::uint8_t* flag) = 0;
    virtual ResultCode D4Termination(std::uint8_t* flag) = 0;
    virtual ResultCode D4Reset(std::uint8_t* flag) = 0;
    // The 8-bit EEPROM address travels in a 32-bit argument.
    virtual ResultCode D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag) = 0;
    virtual ResultCode D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag) = 0;
    virtual ResultCode InquireStatus(PrinterStatusRecord* record, std::uint8_t* flag) = 0;
    virtual ResultCode SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* flag) = 0;
    virtual std::int16_t GetD4ErrorCode() = 0;

    // Hex text library.
    virtual void BinaryToHexAscii(std::uint8_t value, char* text) = 0;
    virtual std::uint8_t HexAsciiToBinary(const char* text, std::uint8_t* value) = 0;
};
