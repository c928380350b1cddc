/*
 * Implements the sink link's calls that hand back values. Status reads report zero and the model
 * name comes back empty. Data sends are copied or dropped, and counted, while the hex conversions
 * go to the shared helper.
 */
#include "bytesinklink.h"

#include "link/hexascii.h"

ResultCode ByteSinkLink::GetIoErrorCodeByOsSw(std::int16_t* detail)
{
    if (detail != nullptr)
        *detail = 0;
    return RC_OK;
}

ResultCode ByteSinkLink::GetModelNameByOsSw(std::span<char, MODEL_NAME_BUFFER_SIZE> buffer)
{
    buffer[0] = '\0';
    return RC_OK;
}

ResultCode ByteSinkLink::D4ReadEeprom(std::uint32_t, std::uint8_t* value, std::uint8_t*)
{
    if (value != nullptr)
        *value = 0;
    return RC_OK;
}

ResultCode ByteSinkLink::SendDataChannel(const std::uint8_t* data, std::uint32_t length, std::uint8_t*)
{
    // Bytes are copied only when a vector was given and the message is non-empty; both counts grow
    // either way, so an empty send still counts as a message.
    if (collect_ != nullptr && length > 0)
        collect_->insert(collect_->end(), data, data + length);
    bytes_ += length;
    ++messages_;
    return RC_OK;
}

void ByteSinkLink::BinaryToHexAscii(std::uint8_t value, char* text)
{
    HexAscii::BinaryToHexAscii(value, text);
}

std::uint8_t ByteSinkLink::HexAsciiToBinary(const char* text, std::uint8_t* value)
{
    return HexAscii::HexAsciiToBinary(text, value);
}
