/*
 * Maps each LinkOp to its name and back, using one name table.
 */
#include "linkop.h"

namespace {

// Indexed by the enum's value, so the order must match the LinkOp declaration exactly.
constexpr std::array<std::string_view, LINK_OP_COUNT> NAMES = {
    "PortCloseByOsSw",      "PortOpenByOsSw",     "CheckDeviceIDByOsSw",
    "GetIoErrorCodeByOsSw", "GetModelNameByOsSw", "SetD4CommandRCode",
    "D4Negotiation",        "D4Termination",      "D4Reset",
    "D4ReadEeprom",         "D4WriteEeprom",      "InquireStatus",
    "SendDataChannel",      "GetD4ErrorCode",     "BinaryToHexAscii",
    "HexAsciiToBinary",
};

} // namespace

std::string_view LinkOpNames::Name(LinkOp op)
{
    return NAMES[static_cast<std::size_t>(op)];
}

std::optional<LinkOp> LinkOpNames::FromName(std::string_view name)
{
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        // Exact, case-sensitive comparison; an unknown name gives nullopt.
        if (NAMES[i] == name)
            return static_cast<LinkOp>(i);
    }
    return std::nullopt;
}
