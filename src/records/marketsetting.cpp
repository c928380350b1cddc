/*
 * Writes and checks the market destination bytes and, for models other than MODEL_LINE_4100, the
 * model name field at 0xE2. The check runs in two steps: ReadMarketValues caches the code, byte
 * and flag in members, and JudgeMarketSetting compares those cached values. The read must
 * therefore come first, or the judgement sees stale values or the initial zeros.
 * CheckMarketSetting runs both steps with the printer's model name request between them.
 */
#include "marketsetting.h"

#include "printing/printerconnection.h"

namespace {

constexpr std::uint8_t MARKET_FLAG = 0x49;
constexpr std::uint8_t MARKET_BYTE = 0xA7;
constexpr std::uint8_t MARKET_CODE = 0xE0;
constexpr std::size_t NAME_FIELD_SIZE = 24; // the 23 characters and their zero byte

std::array<std::uint8_t, NAME_FIELD_SIZE> NameField()
{
    // The array starts zero-filled, so the bytes past the name stay zero and form its terminator
    // and padding.
    std::array<std::uint8_t, NAME_FIELD_SIZE> field{};
    for (std::size_t i = 0; i < MarketSetting::MODEL_NAME_FIELD.size(); ++i)
        field[i] = static_cast<std::uint8_t>(MarketSetting::MODEL_NAME_FIELD[i]);
    return field;
}

} // namespace

MarketSetting::MarketSetting(EepromAccess& eeprom)
    : eeprom_(eeprom)
{
}

ResultCode MarketSetting::WriteMarketSetting(ModelCode model)
{
    const std::pair<std::uint8_t, std::uint8_t> values[] = {
        {MARKET_FLAG, 1}, {0x6A, 6}, {0x6B, 6}, {MARKET_BYTE, 0x98}};
    for (const auto& [address, value] : values) {
        if (const ResultCode rc = eeprom_.EepromByteWrite(address, value); rc != RC_OK)
            return rc;
    }
    // MODEL_LINE_4100 takes code 0 and no name field; every other model gets code 2, with the name
    // field written after it.
    if (model == MODEL_LINE_4100)
        return eeprom_.EepromByteWrite(MARKET_CODE, 0);
    if (const ResultCode rc = eeprom_.EepromByteWrite(MARKET_CODE, 2); rc != RC_OK)
        return rc;
    const auto field = NameField();
    return eeprom_.WriteBytes(MODEL_NAME_ADDRESS, field);
}

ResultCode MarketSetting::ReadMarketValues(ModelCode model)
{
    // Any other model returns RC_OK without reading, leaving the cached values as they were.
    if (model != MODEL_LINE_4100 && model != MODEL_LINE_4200)
        return RC_OK;
    if (const ResultCode rc = eeprom_.EepromByteRead(MARKET_CODE, code_); rc != RC_OK)
        return rc;
    if (const ResultCode rc = eeprom_.EepromByteRead(MARKET_BYTE, byte_); rc != RC_OK)
        return rc;
    return eeprom_.EepromByteRead(MARKET_FLAG, flag_);
}

ResultCode MarketSetting::JudgeMarketSetting(ModelCode model, bool& correct)
{
    // correct stays false on a failed name read and for any model other than the two checked.
    correct = false;
    const bool common = byte_ == 0x98 && flag_ == 1;
    if (model == MODEL_LINE_4100) {
        correct = common && code_ == 0;
    } else if (model == MODEL_LINE_4200) {
        std::array<std::uint8_t, NAME_FIELD_SIZE> field{};
        if (const ResultCode rc = eeprom_.ReadBytes(MODEL_NAME_ADDRESS, field); rc != RC_OK)
            return rc;
        // The whole 24-byte field, padding included, must match.
        correct = common && code_ == 2 && field == NameField();
    }
    return RC_OK;
}

ResultCode MarketSetting::CheckMarketSetting(ModelCode model, std::string& modelName, bool& correct)
{
    if (const ResultCode rc = ReadMarketValues(model); rc != RC_OK)
        return rc;
    if (const ResultCode rc = ReadModelName(modelName); rc != RC_OK)
        return rc;
    return JudgeMarketSetting(model, correct);
}

ResultCode MarketSetting::RestartPrinter()
{
    std::uint8_t flag = 0;
    return eeprom_.Link().D4Reset(&flag);
}

ResultCode MarketSetting::ReadModelName(std::string& name)
{
    return PrinterConnection::ReadModelName(eeprom_.Link(), name);
}
