#pragma once

#include <optional>
#include <string>
#include <vector>

#include "link/devicelink.h"
#include "virtualprinter/virtualprinter.h"

// The device link of the virtual printer: the port, the packet channel and
// the hex text library, wired to one VirtualPrinter. Both the USB port
// "USB001" and the parallel port "LPT1:" reach it.
class VirtualPrinterLink final : public DeviceLink {
public:
    static constexpr const char* USB_PORT_NAME = "USB001";
    static constexpr const char* PARALLEL_PORT_NAME = "LPT1:";
    static constexpr PortNumber USB_PORT = 1025;
    static constexpr PortNumber PARALLEL_PORT = 1152;

    // Port-library detail when the port has no printer behind it.
    static constexpr std::int16_t IO_DETAIL_NO_DEVICE = -90;
    // Packet-channel details besides "not taken yet" (51).
    static constexpr std::int16_t D4_DETAIL_NO_CHANNEL = 2;
    static constexpr std::int16_t D4_DETAIL_BAD_ARGUMENT = 7;
    // The printer could not keep an EEPROM byte.
    static constexpr std::int16_t D4_DETAIL_EEPROM_NOT_WRITTEN = 9;

    explicit VirtualPrinterLink(VirtualPrinter& printer);

    static std::vector<std::string> PortNames();

    bool PortOpen() const { return openPort_.has_value(); }
    bool ChannelOpen() const { return channelOpen_; }
    std::optional<std::pair<std::uint8_t, std::uint8_t>> FactoryKey() const { return key_; }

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

private:
    // RC_OK when the packet channel can carry a call now.
    ResultCode ChannelReady();
    ResultCode D4Failure(std::int16_t detail);

    VirtualPrinter& printer_;
    std::optional<PortNumber> openPort_;
    bool channelOpen_ = false;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> key_;
    std::int16_t lastD4Error_ = 0;
    std::int16_t lastIoError_ = 0;
};
