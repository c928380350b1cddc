#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/devicelink.h"
#include "link/protocol.h"

// Factory commands: self-contained ESC "|" messages with the factory key,
// each sent at once in one SendDataChannel call, past the job writer. The
// 42-byte buffer keeps the key in bytes 5-6 from construction on; bytes
// past a message's length keep what a longer one left and are not sent.
class TPFactory {
public:
    static constexpr std::size_t BUFFER_SIZE = 42;

    explicit TPFactory(DeviceLink& link);
    TPFactory(const TPFactory&) = delete;
    TPFactory& operator=(const TPFactory&) = delete;

    // group 1 (Protocol::BID_HEAD_BLACK) = black head, anything else colour;
    // dotType a BidDotType.
    ResultCode FactoryBidValue(std::uint8_t group, std::uint8_t dotType, int value);
    // kind Protocol::CLEANING_HEAD or Protocol::CLEANING_INK_CHARGE.
    ResultCode FactoryCleaning(std::uint8_t kind);
    ResultCode FactoryCRHome();
    ResultCode FactoryCommand50();
    ResultCode FactoryPFValue(std::int8_t value);
    ResultCode FactoryCRMove(std::uint8_t mode, std::int16_t position, std::uint8_t flag);
    ResultCode FactoryCommandC5(std::uint8_t mode, std::uint8_t sub, std::int16_t value);
    ResultCode FactoryCommandCF(std::uint8_t mode, std::uint8_t sub, std::int16_t value);
    ResultCode FactoryCommandD1(std::uint8_t value);
    ResultCode FactoryCommandF1(std::uint8_t mode, std::int16_t first, std::int16_t second, std::uint8_t last);
    ResultCode FactoryCommandF2(std::uint8_t flag);
    ResultCode FactoryExchangeSequence();
    // The pair that readies the carriage before it leaves home: a move of
    // mode 20 to -6, then command C5 (24, 0, 250).
    ResultCode PrepareCarriage();
    // The pair that makes the printer feed with a PF value: the PF value
    // command, then command 0x50.
    ResultCode PFValueInForce(std::int8_t value);

    const std::array<std::uint8_t, BUFFER_SIZE>& Buffer() const { return buffer_; }

private:
    // Writes the frame around the arguments and sends the command's length;
    // the arguments' count is checked against it when compiled.
    template <Protocol::FactoryCode C, std::size_t N> ResultCode Send(const std::array<std::uint8_t, N>& arguments);

    DeviceLink& link_;
    std::array<std::uint8_t, BUFFER_SIZE> buffer_{};
};
