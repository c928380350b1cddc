#pragma once

#include <QString>

#include "items/messagekinds.h"
#include "link/linktypes.h"
#include "link/resultcode.h"

class Clock;
class DialogService;
class ProgramRecords;
class ItemPanel;

// The main window's state flags that item procedures set and read.
struct WindowFlags {
    // False while the carriage stands away from home: the next panel switch
    // sends it home first.
    bool CarriageHomeFlag = true;
    // The transport liquid exchange has ended the link itself: the next close
    // skips the termination.
    bool SkipLinkCloseFlag = false;
    bool CutPatternPrintedFlag = false;
};

// Everything an item panel may reach: the message area and results, the
// item availability, its second-stage panels, the "Adjusted items" summary,
// dialogs, the record objects and the connection's model and port. Panels
// see the program only through this; they never know the main window.
class ItemContext {
public:
    virtual ~ItemContext() = default;

    virtual ResultCode PutStatusMessage(MessageKind kind, const QString& text = QString()) = 0;
    // The busy message of the EEPROM items, which also work on a printer in
    // an error state: a printer error shows the text without the wait and
    // goes on; any other failure is returned.
    virtual ResultCode PutBusyMessageTolerant(const QString& text) = 0;
    virtual ResultCode WaitPrinterReady(bool showBusy) = 0;
    virtual void HandleResultCode(ResultCode code) = 0;
    virtual void SetItemAvailability(ItemAvailability mode) = 0;
    // Repaints the main window between the steps of a long operation.
    virtual void Repaint() = 0;
    // Repaints between two tries of a send the printer refused; on the
    // virtual printer's clock this is where time moves on.
    virtual void RepaintBetweenTries() = 0;
    // Gives the message area another top edge and height (left and width
    // stay), above the panels; the next panel switch puts it back.
    virtual void ExtendMessageArea(int top, int height) = 0;
    // Closes the main window as "Quit" does (the close sequence runs).
    virtual void CloseMainWindow() = 0;

    virtual void HideAllItemPanels(bool keepText) = 0;
    // Shows a panel by its name, for second-stage panels; null for an unknown name.
    virtual ItemPanel* ShowPanel(const QString& name) = 0;
    // One value display of the "Adjusted items" summary ("ShowBid1BkPnl", ...).
    virtual void SetAdjustedItem(const QString& display, const QString& text) = 0;
    virtual QString AdjustedItem(const QString& display) const = 0;
    // Opens an instruction window by its name ("HowToBidAdjustForm", ...).
    virtual void ShowHowTo(const QString& formName) = 0;

    virtual WindowFlags& Flags() = 0;
    virtual DialogService& Dialogs() = 0;
    virtual Clock& ProgramClock() = 0;
    virtual ProgramRecords& Records() = 0;
    virtual ModelCode Model() const = 0;
    virtual PortNumber Port() const = 0;
};
