#pragma once

#include <array>
#include <cstddef>

#include "procedures/checkedvalue.h"
#include "widgets/checkedvaluerow.h"

// What the rows of an input page hold, for the procedure that writes the
// ticked ones.
template <std::size_t N> std::array<CheckedValue, N> CheckedValues(const std::array<CheckedValueRow*, N>& rows)
{
    std::array<CheckedValue, N> values;
    for (std::size_t i = 0; i < N; ++i)
        values[i] = {rows[i]->Checked(), rows[i]->Text().toStdString()};
    return values;
}
