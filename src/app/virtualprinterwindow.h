#pragma once

#include <QWidget>

#include "printer/pageobserver.h"

class FaultInjector;
class QLabel;
class QTimer;
class TLinkFaultPanel;
class TFrontPanel;
class TOutputTrayView;
class TPagePictureWriter;
class VirtualPrinter;

// The virtual printer as a person sees it: its front panel and insides on
// the left, the output tray on the right. Not one of the program's own
// windows; it stands where the real printer would stand, so a technician
// in training can watch the sheets come out and provoke every state and
// error a real printer shows.
class TVirtualPrinterWindow final : public QWidget, private PageObserver {
    Q_OBJECT

public:
    static constexpr int REFRESH_MS = 500;

    // With a fault injector the window also offers failing device-link
    // calls; with a picture writer (built before the window) it says where
    // each sheet was saved.
    explicit TVirtualPrinterWindow(VirtualPrinter& printer, FaultInjector* faults = nullptr,
                                   const TPagePictureWriter* pictures = nullptr, QWidget* parent = nullptr);
    ~TVirtualPrinterWindow() override;

    // Shows what the printer reports now and any sheet not shown yet. Runs
    // on a timer while the window is visible and when a sheet is ejected.
    void Refresh();
    // Moves the window beside the other one (right if there is room, else
    // left, else below) so it does not cover it.
    void PlaceBeside(const QWidget& other);

    TFrontPanel& FrontPanel() { return *frontPanel_; }
    TOutputTrayView& TrayView() { return *trayView_; }
    // Null without a fault injector.
    TLinkFaultPanel* LinkFaults() { return linkFaults_; }
    QTimer& RefreshTimer() { return *refreshTimer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PageEjected(const PrintedPage& page, const RgbImage& picture, int dotsPerInch) override;
    void ShowOutputFolder();
    void ShowEepromState();

    VirtualPrinter& printer_;
    const TPagePictureWriter* pictures_ = nullptr;
    QLabel* outputFolder_ = nullptr;
    QLabel* eepromState_ = nullptr;
    TFrontPanel* frontPanel_ = nullptr;
    TOutputTrayView* trayView_ = nullptr;
    TLinkFaultPanel* linkFaults_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
};
