#include "factory.h"

#include <algorithm>
#include <initializer_list>

#include "link/linktypes.h"
#include "printing/printtypes.h"

namespace {

std::uint8_t Low(std::int16_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF);
}

std::uint8_t High(std::int16_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}

// The head's byte for each dot type; VSD2' and VSD4 are 4 and 3.
std::uint8_t BidDotByte(std::uint8_t dotType)
{
    switch (dotType) {
    case DOT_VSD1: return 1;
    case DOT_VSD2: return 2;
    case DOT_VSD2D: return 4;
    case DOT_VSD4: return 3;
    default: return 0;
    }
}

constexpr std::array<std::uint8_t, 17> EXCHANGE_ARGUMENTS = {0x00, 0x00, 0xA6, 0x0C, 0x01, 0x00, 0x00, 0xA6, 0x0C,
                                                             0x05, 0x00, 0x00, 0xA6, 0x0C, 0x05, 0xFF, 0x08};

} // namespace

TPFactory::TPFactory(DeviceLink& link)
    : link_(link)
{
    buffer_[5] = FACTORY_KEY_1;
    buffer_[6] = FACTORY_KEY_2;
}

ResultCode TPFactory::Send(Code code, std::span<const std::uint8_t> arguments)
{
    const std::size_t total = 10 + arguments.size();
    const std::size_t counted = total - 5;
    buffer_[0] = 0x1B;
    buffer_[1] = 0x7C;
    buffer_[2] = 0x00;
    buffer_[3] = static_cast<std::uint8_t>(counted & 0xFF);
    buffer_[4] = static_cast<std::uint8_t>(counted >> 8);
    buffer_[7] = code.code;
    buffer_[8] = code.inverse;
    buffer_[9] = code.rotated;
    std::copy(arguments.begin(), arguments.end(), buffer_.begin() + 10);
    std::uint8_t reply = 0;
    return link_.SendDataChannel(buffer_.data(), static_cast<std::uint32_t>(total), &reply);
}

ResultCode TPFactory::Send(Code code, std::initializer_list<std::uint8_t> arguments)
{
    return Send(code, std::span<const std::uint8_t>(arguments.begin(), arguments.size()));
}

ResultCode TPFactory::FactoryBidValue(std::uint8_t group, std::uint8_t dotType, int value)
{
    const std::uint8_t head = group == 1 ? 1 : 2;
    const auto low = static_cast<std::uint8_t>(static_cast<unsigned>(value) & 0xFF);
    const std::uint8_t sign = value < 0 ? 0xFF : 0x00;
    return Send({0x00, 0xFF, 0x00}, {BidDotByte(dotType), head, low, sign});
}

ResultCode TPFactory::FactoryCleaning(std::uint8_t kind)
{
    return Send({0x84, 0x7B, 0x42}, {kind});
}

ResultCode TPFactory::FactoryCRHome()
{
    return Send({0x81, 0x7E, 0xC0}, std::span<const std::uint8_t>());
}

ResultCode TPFactory::FactoryCommand50()
{
    return Send({0x50, 0xAF, 0x28}, std::span<const std::uint8_t>());
}

ResultCode TPFactory::FactoryPFValue(std::int8_t value)
{
    return Send({0x04, 0xFB, 0x02}, {static_cast<std::uint8_t>(value)});
}

ResultCode TPFactory::FactoryCRMove(std::uint8_t mode, std::int16_t position, std::uint8_t flag)
{
    const std::uint8_t flagByte = flag == 1 ? 1 : 0;
    return Send({0xC4, 0x3B, 0x62}, {mode, Low(position), High(position), flagByte});
}

ResultCode TPFactory::FactoryCommandC5(std::uint8_t mode, std::uint8_t sub, std::int16_t value)
{
    return Send({0xC5, 0x3A, 0xE2}, {mode, sub, Low(value), High(value)});
}

ResultCode TPFactory::FactoryCommandCF(std::uint8_t mode, std::uint8_t sub, std::int16_t value)
{
    return Send({0xCF, 0x30, 0xE7}, {mode, sub, Low(value), High(value)});
}

ResultCode TPFactory::FactoryCommandD1(std::uint8_t value)
{
    return Send({0xD1, 0x2E, 0xE8}, {value});
}

ResultCode TPFactory::FactoryCommandF1(std::uint8_t mode, std::int16_t first, std::int16_t second, std::uint8_t last)
{
    return Send({0xF1, 0x0E, 0xF8}, {mode, Low(first), High(first), Low(second), High(second), last});
}

ResultCode TPFactory::FactoryCommandF2(std::uint8_t flag)
{
    const std::uint8_t flagByte = flag == 1 ? 0 : 1;
    return Send({0xF2, 0x0D, 0x79}, {flagByte});
}

ResultCode TPFactory::FactoryExchangeSequence()
{
    return Send({0x82, 0x7D, 0x41}, EXCHANGE_ARGUMENTS);
}
