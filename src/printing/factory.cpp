/*
 * Builds each factory command in one member buffer and sends it through the device link's data
 * channel at once. The constructor writes the factory key into bytes 5-6 and no send overwrites
 * them. Send fills the escape header, the little-endian count, the command code with its two
 * derived bytes, and the arguments after the header. The public methods only pack their values
 * into argument arrays. The two pair methods stop at the first failing send.
 */
#include "factory.h"

#include <algorithm>

#include "link/linktypes.h"

using Protocol::HighByte;
using Protocol::LowByte;

TPFactory::TPFactory(DeviceLink& link)
    : link_(link)
{
    buffer_[5] = FACTORY_KEY_1;
    buffer_[6] = FACTORY_KEY_2;
}

template <Protocol::FactoryCode C, std::size_t N>
ResultCode TPFactory::Send(const std::array<std::uint8_t, N>& arguments)
{
    static_assert(Protocol::FACTORY_HEADER_SIZE + N == C.length);
    static_assert(C.length <= BUFFER_SIZE);
    const std::size_t counted = C.length - Protocol::FACTORY_COUNT_FROM;
    buffer_[0] = Protocol::ESC;
    buffer_[1] = Protocol::FACTORY;
    buffer_[2] = Protocol::FACTORY_MARK;
    // The count covers the bytes from FACTORY_COUNT_FROM to the end of the command, low byte
    // first.
    buffer_[3] = LowByte(static_cast<unsigned>(counted));
    buffer_[4] = HighByte(static_cast<unsigned>(counted));
    buffer_[7] = C.code;
    buffer_[8] = Protocol::FactoryComplement(C.code);
    buffer_[9] = Protocol::FactoryRotated(C.code);
    std::copy(arguments.begin(), arguments.end(), buffer_.begin() + Protocol::FACTORY_HEADER_SIZE);
    // The reply byte is discarded; only the result code reaches the caller.
    std::uint8_t reply = 0;
    return link_.SendDataChannel(buffer_.data(), static_cast<std::uint32_t>(C.length), &reply);
}

namespace {

constexpr std::array<std::uint8_t, 0> NO_ARGUMENTS{};

} // namespace

ResultCode TPFactory::FactoryBidValue(std::uint8_t group, std::uint8_t dotType, int value)
{
    const std::uint8_t head = group == Protocol::BID_HEAD_BLACK ? Protocol::BID_HEAD_BLACK : Protocol::BID_HEAD_COLOR;
    // The sign byte is 0xFF for a negative value and 0 for every other one, sent after the value's
    // low byte.
    const std::uint8_t sign = value < 0 ? 0xFF : 0x00;
    return Send<Protocol::FACTORY_BID_VALUE>(std::array{Protocol::BidDotByte(dotType), head, LowByte(value), sign});
}

ResultCode TPFactory::FactoryCleaning(std::uint8_t kind)
{
    return Send<Protocol::FACTORY_CLEANING>(std::array{kind});
}

ResultCode TPFactory::FactoryCRHome()
{
    return Send<Protocol::FACTORY_CR_HOME>(NO_ARGUMENTS);
}

ResultCode TPFactory::FactoryCommand50()
{
    return Send<Protocol::FACTORY_COMMAND_50>(NO_ARGUMENTS);
}

ResultCode TPFactory::FactoryPFValue(std::int8_t value)
{
    // The signed value goes out as its two's-complement byte: -2 is sent as 0xFE.
    return Send<Protocol::FACTORY_PF_VALUE>(std::array{static_cast<std::uint8_t>(value)});
}

ResultCode TPFactory::FactoryCRMove(std::uint8_t mode, std::int16_t position, std::uint8_t flag)
{
    // Only a flag of exactly 1 is sent as 1; every other value becomes 0.
    const std::uint8_t flagByte = flag == 1 ? 1 : 0;
    return Send<Protocol::FACTORY_CR_MOVE>(std::array{mode, LowByte(position), HighByte(position), flagByte});
}

ResultCode TPFactory::FactoryCommandC5(std::uint8_t mode, std::uint8_t sub, std::int16_t value)
{
    return Send<Protocol::FACTORY_COMMAND_C5>(std::array{mode, sub, LowByte(value), HighByte(value)});
}

ResultCode TPFactory::FactoryCommandCF(std::uint8_t mode, std::uint8_t sub, std::int16_t value)
{
    return Send<Protocol::FACTORY_COMMAND_CF>(std::array{mode, sub, LowByte(value), HighByte(value)});
}

ResultCode TPFactory::FactoryCommandD1(std::uint8_t value)
{
    return Send<Protocol::FACTORY_COMMAND_D1>(std::array{value});
}

ResultCode TPFactory::FactoryCommandF1(std::uint8_t mode, std::int16_t first, std::int16_t second, std::uint8_t last)
{
    return Send<Protocol::FACTORY_COMMAND_F1>(
        std::array{mode, LowByte(first), HighByte(first), LowByte(second), HighByte(second), last});
}

ResultCode TPFactory::FactoryCommandF2(std::uint8_t flag)
{
    // Inverted against FactoryCRMove: a flag of 1 is sent as 0, anything else as 1.
    const std::uint8_t flagByte = flag == 1 ? 0 : 1;
    return Send<Protocol::FACTORY_COMMAND_F2>(std::array{flagByte});
}

ResultCode TPFactory::FactoryExchangeSequence()
{
    return Send<Protocol::FACTORY_EXCHANGE>(Protocol::EXCHANGE_ARGUMENTS);
}

ResultCode TPFactory::PFValueInForce(std::int8_t value)
{
    // The second command is sent only when the PF value's send succeeded.
    if (const ResultCode rc = FactoryPFValue(value); rc != RC_OK)
        return rc;
    return FactoryCommand50();
}

ResultCode TPFactory::PrepareCarriage()
{
    // Likewise the C5 command follows only a successful move.
    if (const ResultCode rc = FactoryCRMove(20, -6, 0); rc != RC_OK)
        return rc;
    return FactoryCommandC5(24, 0, 250);
}
