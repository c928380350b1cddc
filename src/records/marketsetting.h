#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/linktypes.h"
#include "link/modelnames.h"
#include "records/eepromaccess.h"

// The market destination values of each model, written and checked as one set.
class MarketSetting {
public:
    static constexpr std::string_view MODEL_NAME_FIELD = EEPROM_MODEL_NAME;
    static constexpr std::uint8_t MODEL_NAME_ADDRESS = 0xE2;

    explicit MarketSetting(EepromAccess& eeprom);

    // 0x49, 0x6A, 0x6B, 0xA7, then 0xE0 and, for the second model, the
    // name field 0xE2-0xF9, in this order.
    ResultCode WriteMarketSetting(ModelCode model);
    // The check in its two steps, which the printer's model name request
    // stands between: reads 0xE0, 0xA7, 0x49; then judges them, reading the
    // name field first for the second model.
    ResultCode ReadMarketValues(ModelCode model);
    ResultCode JudgeMarketSetting(ModelCode model, bool& correct);
    // The whole check as "Check" runs it: the market values, the model
    // name the printer reports, then the judgement.
    ResultCode CheckMarketSetting(ModelCode model, std::string& modelName, bool& correct);

    // Restarts the printer so that it takes the new setting.
    ResultCode RestartPrinter();
    // The model name the printer reports, cut at the buffer's end when the
    // library leaves it without a terminator.
    ResultCode ReadModelName(std::string& name);

private:
    EepromAccess& eeprom_;
    std::uint8_t code_ = 0;
    std::uint8_t byte_ = 0;
    std::uint8_t flag_ = 0;
};
