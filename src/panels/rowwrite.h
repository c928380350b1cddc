#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <span>

#include "link/resultcode.h"

struct RowWriteProgress;
class CheckedValueRow;
class ItemContext;

// A multi-row page's "Input" (Bi-D, PW sensor, pixel shift): the write of
// the ticked rows, then the done text. The "Adjusted items" display of each
// row the printer stored shows its value, also when the write failed part
// way; such a failure then tells, under its own message, which rows were
// written, where it stopped and which ticked rows it never sent. The rows
// are indexed as the write's progress counts them.
void RunRowWrite(ItemContext& context, std::span<CheckedValueRow* const> rows,
                 const std::function<ResultCode(RowWriteProgress&)>& write,
                 const std::function<QString(std::size_t)>& display, const QString& doneText);
