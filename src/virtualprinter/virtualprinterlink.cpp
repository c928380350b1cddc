/*
 * Answers the device-link calls for one VirtualPrinter: port calls open and close a port, the
 * packet-channel calls open a channel and carry restarts, EEPROM reads and writes, status and data
 * to the printer. Each channel call first passes ChannelReady, which checks for an open port, then
 * a reachable printer, then an open channel. Failures keep a detail, port ones in lastIoError_ and
 * channel ones through D4Failure in lastD4Error_, read back by GetIoErrorCodeByOsSw and
 * GetD4ErrorCode. Callers thus need PortOpenByOsSw, then D4Negotiation, before any channel call.
 */
#include "virtualprinterlink.h"

#include <algorithm>

#include "link/hexascii.h"

VirtualPrinterLink::VirtualPrinterLink(VirtualPrinter& printer)
    : printer_(printer)
{
}

std::vector<std::string> VirtualPrinterLink::PortNames()
{
    return {USB_PORT_NAME, PARALLEL_PORT_NAME};
}

ResultCode VirtualPrinterLink::PortCloseByOsSw()
{
    openPort_.reset();
    channelOpen_ = false;
    return RC_OK;
}

ResultCode VirtualPrinterLink::PortOpenByOsSw(PortNumber port)
{
    // Closing first drops any earlier port and its channel, so a failed open leaves no port open.
    PortCloseByOsSw();
    const bool known = port == USB_PORT || port == PARALLEL_PORT;
    // A USB port only opens with a live printer behind it; the parallel
    // port belongs to the PC and opens whatever hangs on it.
    if (!known || (IsUsbPort(port) && !printer_.Reachable())) {
        lastIoError_ = IO_DETAIL_NO_DEVICE;
        return RC_PORT_IO_ERROR;
    }
    openPort_ = port;
    lastIoError_ = 0;
    return RC_OK;
}

ResultCode VirtualPrinterLink::CheckDeviceIDByOsSw()
{
    if (!openPort_) {
        lastIoError_ = IO_DETAIL_NO_DEVICE;
        return RC_PORT_IO_ERROR;
    }
    // A port that is open while the printer is off or unplugged answers no response rather than a
    // port I/O error.
    if (!printer_.Reachable())
        return RC_NO_RESPONSE;
    return RC_OK;
}

ResultCode VirtualPrinterLink::GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    if (detail != nullptr)
        *detail = lastIoError_;
    return RC_OK;
}

ResultCode VirtualPrinterLink::GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer)
{
    if (!openPort_) {
        lastIoError_ = IO_DETAIL_NO_DEVICE;
        return RC_PORT_IO_ERROR;
    }
    if (!printer_.Reachable())
        return RC_NO_RESPONSE;
    const std::string name = printer_.ModelName();
    // Zero-filling, then copying at most size - 1 characters, always leaves a terminating zero; a
    // longer name is cut short.
    std::fill(buffer.begin(), buffer.end(), '\0');
    std::copy_n(name.begin(), std::min(name.size(), buffer.size() - 1), buffer.begin());
    return RC_OK;
}

ResultCode VirtualPrinterLink::SetD4CommandRCode(std::uint8_t key1, std::uint8_t key2)
{
    // The key is only kept here for FactoryKey to report; no channel call checks it.
    key_ = std::make_pair(key1, key2);
    return RC_OK;
}

ResultCode VirtualPrinterLink::D4Negotiation(std::uint8_t*)
{
    if (!openPort_)
        return RC_LINK_ERROR;
    if (!printer_.Reachable())
        return RC_NO_RESPONSE;
    channelOpen_ = true;
    // Each negotiation starts the printer's data stream afresh, so a command still half-received
    // is cut off and counted by InterruptionCount.
    printer_.NewChannel();
    return RC_OK;
}

ResultCode VirtualPrinterLink::D4Termination(std::uint8_t*)
{
    // Only the channel closes; the port stays open, so D4Negotiation can reopen a channel at once.
    channelOpen_ = false;
    return RC_OK;
}

ResultCode VirtualPrinterLink::ChannelReady()
{
    if (!openPort_)
        return RC_LINK_ERROR;
    if (!printer_.Reachable())
        return RC_NO_RESPONSE;
    if (!channelOpen_)
        return D4Failure(D4_DETAIL_NO_CHANNEL);
    return RC_OK;
}

ResultCode VirtualPrinterLink::D4Failure(std::int16_t detail)
{
    // The detail stays until the next failure; a successful call does not clear it.
    lastD4Error_ = detail;
    return RC_D4_ERROR;
}

ResultCode VirtualPrinterLink::D4Reset(std::uint8_t*)
{
    if (const ResultCode rc = ChannelReady(); rc != RC_OK)
        return rc;
    printer_.Restart();
    return RC_OK;
}

ResultCode VirtualPrinterLink::D4ReadEeprom(std::uint32_t address, std::uint8_t* value, std::uint8_t*)
{
    if (const ResultCode rc = ChannelReady(); rc != RC_OK)
        return rc;
    // The range check comes before the cast, so address 0x100 is refused instead of wrapping to 0.
    if (address > 0xFF || value == nullptr)
        return D4Failure(D4_DETAIL_BAD_ARGUMENT);
    *value = printer_.ReadEeprom(static_cast<std::uint8_t>(address));
    return RC_OK;
}

ResultCode VirtualPrinterLink::D4WriteEeprom(std::uint32_t address, std::uint8_t value, std::uint8_t*)
{
    if (const ResultCode rc = ChannelReady(); rc != RC_OK)
        return rc;
    if (address > 0xFF)
        return D4Failure(D4_DETAIL_BAD_ARGUMENT);
    // The packet-channel library's answer to a write the printer refused.
    if (!printer_.WriteEeprom(static_cast<std::uint8_t>(address), value))
        return D4Failure(D4_DETAIL_EEPROM_NOT_WRITTEN);
    return RC_OK;
}

ResultCode VirtualPrinterLink::InquireStatus(PrinterStatusRecord* record, std::uint8_t*)
{
    if (const ResultCode rc = ChannelReady(); rc != RC_OK)
        return rc;
    if (record == nullptr)
        return D4Failure(D4_DETAIL_BAD_ARGUMENT);
    // The library fills only what the printer reports; the decoder's part
    // of the record (valid flag, levels) keeps what the program left there.
    const PrinterStatusRecord status = printer_.Status();
    // Only the bytes before INK_VALID_OFFSET come from the printer.
    std::copy_n(status.bytes.begin(), PrinterStatusRecord::INK_VALID_OFFSET, record->bytes.begin());
    return RC_OK;
}

ResultCode VirtualPrinterLink::SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t*)
{
    if (const ResultCode rc = ChannelReady(); rc != RC_OK)
        return rc;
    if (length > 0 && data == nullptr)
        return D4Failure(D4_DETAIL_BAD_ARGUMENT);
    // A zero-length send still asks AcceptsData, so it fails with "not taken" while paper is out
    // or data is refused, though it carries nothing.
    if (!printer_.AcceptsData(length))
        return D4Failure(D4_DETAIL_NOT_TAKEN);
    if (length > 0)
        printer_.ReceiveData(std::span<const std::uint8_t>(data, length));
    return RC_OK;
}

std::int16_t VirtualPrinterLink::GetD4ErrorCode()
{
    return lastD4Error_;
}

void VirtualPrinterLink::BinaryToHexAscii(std::uint8_t value, char* text)
{
    HexAscii::BinaryToHexAscii(value, text);
}

std::uint8_t VirtualPrinterLink::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    return HexAscii::HexAsciiToBinary(text, value);
}
