#pragma once

#include <string>

// One row of a multi-value input page as the technician left it: ticked
// for writing or not, and the text typed into its edit.
struct CheckedValue {
    bool checked = false;
    std::string text;
};
