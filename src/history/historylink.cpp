/*
 * Wraps another DeviceLink, forwards every call to it unchanged, and reports to the ServiceHistory
 * around the calls that touch the EEPROM. A write, or a data-channel send that StoresEepromValue
 * recognises, first asks history_.BeforeEepromChange and goes out only when that returns RC_OK.
 * Otherwise its code comes back and nothing is sent. After the call, successful reads, status
 * inquiries and sends are reported; writes are reported whatever their result.
 */
#include "historylink.h"

#include "history/servicehistory.h"
#include "link/protocol.h"

HistoryLink::HistoryLink(DeviceLink& inner, ServiceHistory& history)
    : inner_(inner)
    , history_(history)
{
}

bool HistoryLink::StoresEepromValue(const std::uint8_t* data, std::uint32_t length)
{
    // ESC "|" 00, the count, the key, then the code, its complement and
    // the code rotated: the Bi-D value command's header.
    constexpr std::uint8_t code = Protocol::FACTORY_BID_VALUE.code;
    constexpr std::size_t size = Protocol::FACTORY_BID_VALUE.length;
    // A null pointer or data shorter than one command cannot hold the header, and this also keeps
    // the loop's window inside the buffer.
    if (data == nullptr || length < size)
        return false;
    // Every offset is tried, so the command is found even when other bytes come before it. Offsets
    // 5 and 6 are never compared, so any key bytes match.
    for (std::uint32_t i = 0; i + size <= length; ++i) {
        const std::uint8_t* at = data + i;
        if (at[0] == 0x1B && at[1] == Protocol::FACTORY && at[2] == Protocol::FACTORY_MARK
            && at[3] == size - Protocol::FACTORY_COUNT_FROM && at[4] == 0 && at[7] == code
            && at[8] == Protocol::FactoryComplement(code) && at[9] == Protocol::FactoryRotated(code))
            return true;
    }
    return false;
}

ResultCode HistoryLink::PortCloseByOsSw()
{
    return inner_.PortCloseByOsSw();
}

ResultCode HistoryLink::PortOpenByOsSw(PortNumber port)
{
    return inner_.PortOpenByOsSw(port);
}

ResultCode HistoryLink::CheckDeviceIDByOsSw()
{
    return inner_.CheckDeviceIDByOsSw();
}

ResultCode HistoryLink::GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    return inner_.GetIoErrorCodeByOsSw(detail);
}

ResultCode HistoryLink::GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer)
{
    return inner_.GetModelNameByOsSw(buffer);
}

ResultCode HistoryLink::SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2)
{
    return inner_.SetD4CommandRCode(key1, key2);
}

ResultCode HistoryLink::D4Negotiation(std::uint8_t* flag)
{
    return inner_.D4Negotiation(flag);
}

ResultCode HistoryLink::D4Termination(std::uint8_t* flag)
{
    return inner_.D4Termination(flag);
}

ResultCode HistoryLink::D4Reset(std::uint8_t* flag)
{
    return inner_.D4Reset(flag);
}

ResultCode HistoryLink::D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t* flag)
{
    const ResultCode rc = inner_.D4ReadEeprom(address, value, flag);
    // Only a successful read with somewhere to put the value is reported; a failed read tells the
    // history nothing.
    if (rc == RC_OK && value != nullptr)
        history_.ReadBack(address, *value);
    return rc;
}

ResultCode HistoryLink::D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t* flag)
{
    if (const ResultCode rc = history_.BeforeEepromChange(); rc != RC_OK)
        return rc;
    const ResultCode rc = inner_.D4WriteEeprom(address, value, flag);
    // The write is recorded with its result code even when it failed, so a refused write still
    // appears in the history.
    history_.Written(address, value, rc);
    return rc;
}

ResultCode HistoryLink::InquireStatus(PrinterStatusRecord* record, std::uint8_t* flag)
{
    const ResultCode rc = inner_.InquireStatus(record, flag);
    if (rc == RC_OK && record != nullptr)
        history_.StatusRead(*record);
    return rc;
}

ResultCode HistoryLink::SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t* flag)
{
    // The test runs on the outgoing bytes before sending, so the history can act before the
    // printer stores anything.
    const bool stores = StoresEepromValue(data, length);
    if (stores) {
        if (const ResultCode rc = history_.BeforeEepromChange(); rc != RC_OK)
            return rc;
    }
    const ResultCode rc = inner_.SendDataChannel(data, length, flag);
    // Factory commands and the ready wait's reset print nothing; anything
    // else of some length is a pattern or a page.
    constexpr std::uint32_t COMMAND_SIZE = 16;
    // A send that starts with the factory header is never counted as a print. For example, a
    // 17-byte non-factory send counts as a print, while a 16-byte one does not.
    const bool factory =
        length >= 3 && data[0] == 0x1B && data[1] == Protocol::FACTORY && data[2] == Protocol::FACTORY_MARK;
    // Failed sends are not reported.
    if (rc == RC_OK)
        history_.Sent(stores, !factory && length > COMMAND_SIZE);
    return rc;
}

std::int16_t HistoryLink::GetD4ErrorCode()
{
    return inner_.GetD4ErrorCode();
}

void HistoryLink::BinaryToHexAscii(std::uint8_t value, char* text)
{
    inner_.BinaryToHexAscii(value, text);
}

std::uint8_t HistoryLink::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    return inner_.HexAsciiToBinary(text, value);
}
