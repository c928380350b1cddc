#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One row of a multi-value input page as the technician left it: ticked
// for writing or not, and the text typed into its edit.
struct CheckedValue {
    bool checked = false;
    std::string text;
};

// How far a write of the ticked rows got, for telling the technician what
// the printer holds after a failure: the rows stored, in the order they
// were written; the row whose write failed (none when the failure came
// after the last row's write); the ticked rows after it, never sent.
struct RowWriteProgress {
    std::vector<std::size_t> stored;
    std::optional<std::size_t> failed;
    std::vector<std::size_t> skipped;
};
