/*
 * Implements DeviceLink by passing each operation to MakerLibraries::Call, scalars as words and
 * pointers through Word. Operations with a result code go through Result, which answers
 * RC_DLL_MISSING for an operation that is not bound and otherwise keeps the low 16 bits of eax.
 * GetD4ErrorCode, BinaryToHexAscii and HexAsciiToBinary check Has themselves and return 0, or do
 * nothing, when their operation is not bound.
 */
#include "makerlibrarylink.h"

#include <algorithm>
#include <array>

namespace {

std::uint32_t Word(const void* pointer)
{
    return MakerLibraries::Word(pointer);
}

} // namespace

ResultCode MakerLibraryLink::Result(LinkOp op, std::initializer_list<std::uint32_t> words) const
{
    if (!libraries_.Has(op))
        return RC_DLL_MISSING;
    // Only the low 16 bits count: eax 0x00011000 gives 0x1000, RC_PORT_IO_ERROR.
    return static_cast<ResultCode>(libraries_.Call(op, words) & 0xFFFF);
}

ResultCode MakerLibraryLink::PortCloseByOsSw()
{
    return Result(LinkOp::PortCloseByOsSw, {});
}

ResultCode MakerLibraryLink::PortOpenByOsSw(PortNumber port)
{
    // Only the low 16 bits of the port number are passed.
    return Result(LinkOp::PortOpenByOsSw, {static_cast<std::uint32_t>(port) & 0xFFFF});
}

ResultCode MakerLibraryLink::CheckDeviceIDByOsSw()
{
    return Result(LinkOp::CheckDeviceIDByOsSw, {});
}

ResultCode MakerLibraryLink::GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    return Result(LinkOp::GetIoErrorCodeByOsSw, {Word(detail)});
}

ResultCode MakerLibraryLink::GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer)
{
    return Result(LinkOp::GetModelNameByOsSw, {Word(buffer.data())});
}

ResultCode MakerLibraryLink::SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2)
{
    return Result(LinkOp::SetD4CommandRCode, {key1, key2});
}

ResultCode MakerLibraryLink::D4Negotiation(std::uint8_t* flag)
{
    return Result(LinkOp::D4Negotiation, {Word(flag)});
}

ResultCode MakerLibraryLink::D4Termination(std::uint8_t* flag)
{
    return Result(LinkOp::D4Termination, {Word(flag)});
}

ResultCode MakerLibraryLink::D4Reset(std::uint8_t* flag)
{
    return Result(LinkOp::D4Reset, {Word(flag)});
}

ResultCode MakerLibraryLink::D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag)
{
    return Result(LinkOp::D4ReadEeprom, {address, Word(value), Word(flag)});
}

ResultCode MakerLibraryLink::D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag)
{
    return Result(LinkOp::D4WriteEeprom, {address, value, Word(flag)});
}

ResultCode MakerLibraryLink::InquireStatus(PrinterStatusRecord* record, std::uint8_t* flag)
{
    // The library writes straight into the record's byte array, so record has to point to a real
    // record.
    return Result(LinkOp::InquireStatus, {Word(record->bytes.data()), Word(flag)});
}

ResultCode MakerLibraryLink::SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* flag)
{
    return Result(LinkOp::SendDataChannel, {Word(data), length, Word(flag)});
}

std::int16_t MakerLibraryLink::GetD4ErrorCode()
{
    if (!libraries_.Has(LinkOp::GetD4ErrorCode))
        return 0;
    // The low 16 bits are read as signed, so 0xFFFF gives -1; when unbound the answer is 0.
    return static_cast<std::int16_t>(libraries_.Call(LinkOp::GetD4ErrorCode, {}) & 0xFFFF);
}

void MakerLibraryLink::BinaryToHexAscii(std::uint8_t value, char* text)
{
    // When the operation is not bound, text is left as it was.
    if (libraries_.Has(LinkOp::BinaryToHexAscii))
        libraries_.Call(LinkOp::BinaryToHexAscii, {value, Word(text)});
}

std::uint8_t MakerLibraryLink::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    if (!libraries_.Has(LinkOp::HexAsciiToBinary))
        return 0;
    // The two digits, zero-terminated, whatever follows them in the caller's text.
    std::array<char, 3> digits{};
    // Copies up to two characters and stops at a zero: "7" leaves "7" and two zeros, "A5FF" leaves
    // "A5".
    std::copy_n(text, std::find(text, text + 2, '\0') - text, digits.begin());
    // The result is the low byte of eax.
    return static_cast<std::uint8_t>(libraries_.Call(LinkOp::HexAsciiToBinary, {Word(digits.data()), Word(value)})
                                     & 0xFF);
}
