#pragma once

#include <QString>

#include <cstddef>
#include <functional>

struct RowWriteProgress;
class ItemContext;

// After a multi-row write failed, tells the technician under the failure's
// own message what the printer now holds: the rows stored before it and
// the row where it stopped. Says nothing when no row was stored, as the
// failure's message then tells the whole story.
void ReportRowWrite(ItemContext& context, const RowWriteProgress& progress,
                    const std::function<QString(std::size_t)>& rowName);
