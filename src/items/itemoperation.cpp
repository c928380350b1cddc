/*
 * Runs the busy message, the work, the shown callback and the done message in that order. Each
 * stage runs only while every earlier one returned RC_OK, and the first failing code goes to
 * HandleResultCode.
 */
#include "itemoperation.h"

#include "items/itemcontext.h"

ResultCode RunItemOperation(ItemContext& context, const ItemOperation& operation)
{
    ResultCode rc = RC_OK;
    switch (operation.busy) {
    case ItemOperation::Busy::Checked:
        rc = context.PutStatusMessage(MSG_BUSY_CHECKED, operation.busyText);
        break;
    case ItemOperation::Busy::Tolerant:
        rc = context.PutBusyMessageTolerant(operation.busyText);
        break;
    case ItemOperation::Busy::None:
        break;
    }
    // Only a failure of the work itself sets this, so operationFailed never runs for a failed busy
    // or done message.
    bool workFailed = false;
    if (rc == RC_OK && operation.operation) {
        rc = operation.operation();
        workFailed = rc != RC_OK;
    }
    if (rc == RC_OK && operation.shown)
        operation.shown();
    if (rc == RC_OK) {
        switch (operation.done) {
        case ItemOperation::Done::Checked:
            // A failed wait has dispatched itself; the code goes round once
            // more, as for every failure, and shows the same words.
            rc = context.PutStatusMessage(MSG_DONE_CHECKED, operation.doneText);
            break;
        case ItemOperation::Done::Plain:
            // The Plain message's result is dropped, so it can never fail the operation.
            context.PutStatusMessage(MSG_DONE, operation.doneText);
            break;
        case ItemOperation::Done::None:
            break;
        }
    }
    if (rc != RC_OK)
        context.HandleResultCode(rc);
    if (workFailed && operation.operationFailed)
        operation.operationFailed();
    return rc;
}
