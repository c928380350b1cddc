#pragma once

#include <QString>

#include <vector>

#include "items/messagekinds.h"
#include "link/resultcode.h"
#include "procedures/readywaitdisplay.h"
#include "procedures/resultwords.h"

class TFormAdjust;

// How the technician learns what happened: the message kinds, the wait for
// a ready printer, the words for every failure and the availability of the
// items after it. The ready wait's polling is the records' own; this shows
// its busy texts and repaints between its polls.
class OperatorMessages final : private ReadyWaitDisplay {
public:
    explicit OperatorMessages(TFormAdjust& form);

    ResultCode PutStatusMessage(MessageKind kind, const QString& text);
    ResultCode WaitPrinterReady(bool showBusy);
    void HandleResultCode(ResultCode code);
    void SetItemAvailability(ItemAvailability mode);

    // The printer error texts of one error value, as "Get Status" shows them too.
    void ShowPrinterError(int errorCode);

private:
    void Waiting(std::uint8_t printerState) override;
    void Repaint() override;

    void Error(const QString& text);
    void Line(const QString& text);
    void FocusEdit(const char* name);
    void Show(const std::vector<ResultWords::Line>& lines);

    TFormAdjust& form_;
    // Whether the wait in progress shows the printer's busy states.
    bool showBusy_ = false;
};
