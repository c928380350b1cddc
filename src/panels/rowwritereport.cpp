/*
 * Writes the follow-up lines after a failed multi-row write, naming rows through the caller's
 * rowName callback instead of widget labels. It gives the same messages in the same order as the
 * report in rowwrite.cpp.
 */
#include "rowwritereport.h"

#include <QStringList>

#include "items/itemcontext.h"
#include "procedures/checkedvalue.h"

void ReportRowWrite(ItemContext& context, const RowWriteProgress& progress,
                    const std::function<QString(std::size_t)>& rowName)
{
    if (progress.stored.empty())
        return;
    // Joins row names with ", " in the order the progress lists them.
    const auto names = [&](const std::vector<std::size_t>& rows) {
        QStringList list;
        for (const std::size_t row : rows)
            list << rowName(row);
        return list.join(", ");
    };
    context.PutStatusMessage(MSG_LINE, QString("Written before the failure: %1.").arg(names(progress.stored)));
    // Stored rows but no failed row means the values were sent but not taken up, so no stop point
    // or skipped rows are named.
    if (!progress.failed) {
        context.PutStatusMessage(MSG_LINE, "The printer has not taken the written values up.");
        return;
    }
    // The failed row's own write may or may not have reached the printer:
    // its "Read" tells.
    QString stopped = QString("Stopped at %1.").arg(rowName(*progress.failed));
    if (!progress.skipped.empty())
        stopped += QString(" Not written: %1.").arg(names(progress.skipped));
    context.PutStatusMessage(MSG_LINE, stopped);
}
