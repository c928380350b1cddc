/*
 * Declares the DeviceLink operations as a byte-sized enum, with a lookup between each operation
 * and its name.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The operations of DeviceLink, for fault injection and the call trace.
enum class LinkOp : std::uint8_t {
    PortCloseByOsSw,
    PortOpenByOsSw,
    CheckDeviceIDByOsSw,
    GetIoErrorCodeByOsSw,
    GetModelNameByOsSw,
    SetD4CommandRCode,
    D4Negotiation,
    D4Termination,
    D4Reset,
    D4ReadEeprom,
    D4WriteEeprom,
    InquireStatus,
    SendDataChannel,
    GetD4ErrorCode,
    BinaryToHexAscii,
    HexAsciiToBinary,
};

// Must equal the number of enumerators, since it sizes the name table. Adding an op means updating
// this count and adding its name.
inline constexpr std::size_t LINK_OP_COUNT = 16;

class LinkOpNames {
public:
    static std::string_view Name(LinkOp op);
    static std::optional<LinkOp> FromName(std::string_view name);
};
