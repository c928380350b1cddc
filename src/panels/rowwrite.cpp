/*
 * Runs a multi-row write and reports how far it got. RunRowWrite shares one RowWriteProgress
 * between the caller's write and the two follow-up steps. After both success and failure, each
 * stored row's value goes to that row's adjusted-items display. After a failure, ReportProgress
 * then lists the stored, stopped-at and skipped rows by their check box labels.
 */
#include "rowwrite.h"

#include <QCheckBox>
#include <QStringList>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "procedures/checkedvalue.h"
#include "widgets/checkedvaluerow.h"

namespace {

void ReportProgress(ItemContext& context, std::span<CheckedValueRow* const> rows, const RowWriteProgress& progress)
{
    if (progress.stored.empty())
        return;
    // Row indexes are looked up in the same span the progress counts, so each index must be below
    // rows.size().
    const auto names = [&](const std::vector<std::size_t>& which) {
        QStringList list;
        for (const std::size_t row : which)
            list << rows[row]->CheckBox()->text();
        return list.join(", ");
    };
    context.PutStatusMessage(MSG_LINE, QString("Written before the failure: %1.").arg(names(progress.stored)));
    if (!progress.failed) {
        context.PutStatusMessage(MSG_LINE, "The printer has not taken the written values up.");
        return;
    }
    // The failed row's own write may or may not have reached the printer:
    // its "Read" tells.
    QString stopped = QString("Stopped at %1.").arg(rows[*progress.failed]->CheckBox()->text());
    if (!progress.skipped.empty())
        stopped += QString(" Not written: %1.").arg(names(progress.skipped));
    context.PutStatusMessage(MSG_LINE, stopped);
}

} // namespace

void RunRowWrite(ItemContext& context, std::span<CheckedValueRow* const> rows,
                 const std::function<ResultCode(RowWriteProgress&)>& write,
                 const std::function<QString(std::size_t)>& display, const QString& doneText)
{
    // progress outlives the write callback, so showStored and the failure handler read what the
    // write recorded.
    RowWriteProgress progress;
    const auto showStored = [&] {
        for (const std::size_t row : progress.stored)
            context.SetAdjustedItem(display(row), rows[row]->Text());
    };
    RunItemOperation(context,
                     {.busyText = "Writing now...",
                      .operation = [&] { return write(progress); },
                      .shown = showStored,
                      .doneText = doneText,
                      .operationFailed =
                          [&] {
                              // The stored values are shown before the report, so the display
                              // matches what the printer holds even after a partial failure.
                              showStored();
                              ReportProgress(context, rows, progress);
                          }});
}
