/*
 * Turns message kinds into the message area's colour, the cursor and the form's enabled state, and
 * turns result codes into texts and item availability. Busy kinds disable the form and show the
 * hourglass; done, error and HandleResultCode give the form back. The checked kinds first run the
 * records' ready wait, which calls back Waiting and Repaint on this object while it polls.
 */
#include "operatormessages.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <vector>

#include "frame/appcursor.h"
#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "items/messagekinds.h"
#include "link/resultcode.h"
#include "panels/itemregistry.h"
#include "procedures/programrecords.h"
#include "procedures/resultwords.h"
#include "widgets/radiogroup.h"

OperatorMessages::OperatorMessages(TFormAdjust& form)
    : form_(form)
{
}

ResultCode OperatorMessages::PutStatusMessage(MessageKind kind, const QString& text)
{
    MessageArea& area = *form_.StatusMemo();
    switch (kind) {
    case MSG_DONE_CHECKED:
    case MSG_DONE:
        // MSG_DONE_CHECKED waits without busy texts; a failed wait shows its words through
        // HandleResultCode and returns before the done text is shown.
        if (kind == MSG_DONE_CHECKED) {
            const ResultCode rc = WaitPrinterReady(false);
            if (rc != RC_OK) {
                HandleResultCode(rc);
                return rc;
            }
        }
        area.SetTextColor(Qt::black);
        AppCursor::SetNormal();
        form_.DisableTimer()->start();
        area.Replace(text);
        break;
    case MSG_BUSY_CHECKED:
    case MSG_BUSY:
        // A failed busy wait returns its code with nothing shown, and the caller handles it.
        if (kind == MSG_BUSY_CHECKED) {
            const ResultCode rc = WaitPrinterReady(true);
            if (rc != RC_OK)
                return rc;
        }
        area.SetTextColor(Qt::blue);
        AppCursor::SetHourglass();
        form_.setEnabled(false);
        area.Replace(text);
        break;
    case MSG_ERROR:
        area.SetTextColor(Qt::red);
        AppCursor::SetNormal();
        area.Replace(text);
        // The error kind re-enables the form after its red text, so a failed busy step leaves the
        // window usable.
        form_.setEnabled(true);
        break;
    case MSG_INFO:
        area.SetTextColor(Qt::black);
        area.Replace(text);
        break;
    case MSG_APPEND:
        area.Append(text);
        break;
    case MSG_LINE:
        area.AddLine(text);
        break;
    default:
        break;
    }
    // Every kind, unknown ones included, repaints the form at once and returns RC_OK.
    form_.repaint();
    return RC_OK;
}

ResultCode OperatorMessages::WaitPrinterReady(bool showBusy)
{
    // Stored before the wait starts, because Waiting reads it during the polls of this same call.
    showBusy_ = showBusy;
    return form_.Records().readyWait.WaitPrinterReady(*this);
}

void OperatorMessages::Waiting(std::uint8_t printerState)
{
    // When showBusy is false, the polls pass without a message.
    if (!showBusy_)
        return;
    PutStatusMessage(MSG_BUSY, ResultWords::WaitingText(printerState));
    PutStatusMessage(MSG_LINE, ResultWords::WAITING_LINE);
}

void OperatorMessages::Repaint()
{
    form_.repaint();
}

void OperatorMessages::Error(const QString& text)
{
    PutStatusMessage(MSG_ERROR, text);
}

void OperatorMessages::Line(const QString& text)
{
    PutStatusMessage(MSG_LINE, text);
}

void OperatorMessages::FocusEdit(const char* name)
{
    if (auto* edit = form_.findChild<QWidget*>(name))
        edit->setFocus();
}

void OperatorMessages::HandleResultCode(ResultCode code)
{
    // Every control the technician needs to go on is re-enabled before the words are shown,
    // whatever the code.
    form_.setEnabled(true);
    form_.AdjustmentTab()->setEnabled(true);
    form_.ItemList(ItemGroup::Maintenance)->setEnabled(true);
    form_.QuitButton()->setEnabled(true);
    form_.GetStatusButton()->setEnabled(true);
    AppCursor::SetNormal();

    const ResultWords::Words words = ResultWords::ForResult(code, form_.Records());
    Show(words.lines);
    // After the texts, the words decide between printer-error and link-lost availability; Nothing
    // leaves the items as they are.
    switch (words.after) {
    case ResultWords::After::PrinterError:
        SetItemAvailability(AVAIL_PRINTER_ERROR);
        break;
    case ResultWords::After::LinkLost:
        SetItemAvailability(AVAIL_LINK_LOST);
        break;
    case ResultWords::After::Nothing:
        break;
    }
}

void OperatorMessages::ShowPrinterError(int errorCode)
{
    Show(ResultWords::ForPrinterError(errorCode));
}

void OperatorMessages::Show(const std::vector<ResultWords::Line>& lines)
{
    for (const ResultWords::Line& line : lines) {
        // The edit is looked up by object name; a name with no matching child is ignored.
        if (!line.focus.empty())
            FocusEdit(line.focus.c_str());
        const QString text = QString::fromStdString(line.text);
        if (line.error)
            Error(text);
        else
            Line(text);
    }
}

void OperatorMessages::SetItemAvailability(ItemAvailability mode)
{
    // Values outside AVAIL_ALL to AVAIL_LINK_LOST change nothing.
    if (mode < AVAIL_ALL || mode > AVAIL_LINK_LOST)
        return;
    const bool all = mode == AVAIL_ALL;
    const bool onError = mode == AVAIL_PRINTER_ERROR;
    // Walks the four groups by their ItemGroup index. With AVAIL_PRINTER_ERROR a row stays enabled
    // only if its entry is usableOnPrinterError, and AVAIL_LINK_LOST disables every row and the
    // check pattern group.
    for (int group = 0; group < 4; ++group) {
        RadioGroup* rows = form_.ItemList(static_cast<ItemGroup>(group));
        // The check pattern items are switched as one group.
        if (static_cast<ItemGroup>(group) == ItemGroup::CheckPattern) {
            rows->setEnabled(all);
            continue;
        }
        for (const ItemEntry* entry : ItemRows(static_cast<ItemGroup>(group)))
            rows->SetRowEnabled(entry->row, all || (onError && entry->usableOnPrinterError));
    }
    if (mode == AVAIL_LINK_LOST)
        Line(ResultWords::LINK_LOST_TEXT);
}
