#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "link/linktypes.h"

// The printers' names: shown by the program, reported by the printer and,
// for the second model, kept in its EEPROM after the maker's name.
inline constexpr char MODEL_NAME_LINE_4100[] = "Pictava Line 4100";
inline constexpr char MODEL_NAME_LINE_4200[] = "Pictava Line 4200";
inline constexpr char MAKER_NAME[] = "KORVA";

// The name of a model code; empty for any other code.
constexpr std::string_view ModelName(ModelCode model)
{
    switch (model) {
    case MODEL_LINE_4100:
        return MODEL_NAME_LINE_4100;
    case MODEL_LINE_4200:
        return MODEL_NAME_LINE_4200;
    default:
        return {};
    }
}

constexpr auto EepromModelNameText()
{
    constexpr std::string_view maker = MAKER_NAME;
    constexpr std::string_view model = MODEL_NAME_LINE_4200;
    std::array<char, maker.size() + 1 + model.size()> text{};
    std::size_t at = 0;
    for (const char c : maker)
        text[at++] = c;
    text[at++] = ',';
    for (const char c : model)
        text[at++] = c;
    return text;
}

inline constexpr auto EEPROM_MODEL_NAME_TEXT = EepromModelNameText();
// "KORVA,Pictava Line 4200", without a terminator: the second model's
// EEPROM name field.
inline constexpr std::string_view EEPROM_MODEL_NAME{EEPROM_MODEL_NAME_TEXT.data(), EEPROM_MODEL_NAME_TEXT.size()};
