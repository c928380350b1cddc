#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "virtualprinter/pageobserver.h"

class FaultInjector;
class QLabel;
class QSplitter;
class QTimer;
class LinkFaultPanel;
class FrontPanel;
class TrainerPanel;
class OutputTrayView;
class PagePictureWriter;
class VirtualPrinter;

// The virtual printer as a person sees it: its front panel and insides
// beside the output tray (or above it, when the window stands tall beside
// the program), the trainer's controls of its mechanism, and a word on its
// EEPROM and mechanism files when they need the technician's eye. Not one of the program's own
// windows; it stands where the real printer would stand, so a technician
// in training can watch the sheets come out and provoke every state and
// error a real printer shows.
class VirtualPrinterWindow final : public QWidget, private PageObserver {
    Q_OBJECT

public:
    static constexpr int REFRESH_MS = 500;

    // With a fault injector the window also offers failing device-link
    // calls; with a picture writer (built before the window) it says where
    // each sheet was saved.
    explicit VirtualPrinterWindow(VirtualPrinter& printer, FaultInjector* faults = nullptr,
                                  const PagePictureWriter* pictures = nullptr, QWidget* parent = nullptr);
    ~VirtualPrinterWindow() override;

    // Shows what the printer reports now and any sheet not shown yet. Runs
    // on a timer while the window is visible and when a sheet is ejected.
    void Refresh();

    // Room left for the frame a window manager may draw around a window.
    static constexpr QMargins FRAME_ALLOWANCE{8, 32, 8, 8};
    static constexpr int GAP = 8;
    // Larger than this the window is of no more use.
    static constexpr QSize LARGEST{1600, 1000};

    struct Placement {
        QRect rect; // the window without its frame; empty when nothing fits
        bool beside = false; // true: beside the program, panel above tray
    };
    // Where the window goes on a screen whose free area is screen, while the
    // program's windows of the given sizes stand centred on it: the roomiest
    // of the bands right of, left of, below or above them that holds the
    // window at its minimum size for that band, frames allowed for. Neither
    // covers the other, with a window manager or without.
    static Placement PlaceOnScreen(const QRect& screen, const QList<QSize>& centred, QSize minimumBeside,
                                   QSize minimumBelow);
    // Places the window so on screen and lays it out for the band it got.
    void PlaceAround(const QRect& screen, const QList<QSize>& centred);
    // True when laid out tall and narrow, the panel above the tray.
    bool Beside() const;

    FrontPanel& Front() { return *frontPanel_; }
    TrainerPanel& Trainer() { return *trainer_; }
    OutputTrayView& TrayView() { return *trayView_; }
    // Null without a fault injector.
    LinkFaultPanel* LinkFaults() { return linkFaults_; }
    QTimer& RefreshTimer() { return *refreshTimer_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PageEjected(const PrintedPage& page) override;
    void ShowOutputFolder();
    void ShowEepromState();
    void SetBeside(bool beside);
    void ShareRoom();
    QSize MinimumSize(bool beside);

    VirtualPrinter& printer_;
    const PagePictureWriter* pictures_ = nullptr;
    QLabel* outputFolder_ = nullptr;
    QLabel* eepromState_ = nullptr;
    QSplitter* columns_ = nullptr;
    FrontPanel* frontPanel_ = nullptr;
    TrainerPanel* trainer_ = nullptr;
    OutputTrayView* trayView_ = nullptr;
    LinkFaultPanel* linkFaults_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
};
