/*
 * A top-level window for the virtual printer. Its front panel and optional link-fault panel sit in
 * a scrolling column on the left with the output folder below, the tray view is on the right, and
 * an EEPROM warning line runs on top. As a page observer it hands each ejected sheet to the tray
 * view, with the path the picture writer saved it under. A timer refreshes every part, running
 * only while the window is shown. PlaceBeside puts the window next to another one on that window's
 * screen.
 */
#include "virtualprinterwindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/virtualprinter/frontpanel.h"
#include "app/virtualprinter/linkfaultpanel.h"
#include "app/virtualprinter/outputtrayview.h"
#include "app/virtualprinter/pagepicturewriter.h"
#include "printer/virtualprinter.h"

TVirtualPrinterWindow::TVirtualPrinterWindow(VirtualPrinter& printer, FaultInjector* faults,
                                             const TPagePictureWriter* pictures, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , printer_(printer)
    , pictures_(pictures)
{
    setObjectName("VirtualPrinterWindow");
    setWindowTitle(QString("Virtual printer - %1").arg(QString::fromStdString(printer.ModelName())));
    setAccessibleName(windowTitle());

    frontPanel_ = new TFrontPanel(printer, this);
    trayView_ = new TOutputTrayView(printer, this);

    auto* folder = new QLabel(this);
    outputFolder_ = folder;
    folder->setObjectName("OutputFolderLbl");
    folder->setAccessibleName("Output folder");
    folder->setWordWrap(true);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowOutputFolder();

    // Only there when the EEPROM file needs the technician's eye.
    eepromState_ = new QLabel(this);
    eepromState_->setObjectName("EepromStateLbl");
    eepromState_->setAccessibleName("EEPROM file");
    eepromState_->setWordWrap(true);
    eepromState_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    eepromState_->setStyleSheet("color: #b00000;");

    // The panel scrolls, so the window fits beside the program on a small screen.
    auto* panelScroll = new QScrollArea(this);
    panelScroll->setObjectName("FrontPanelScroll");
    panelScroll->setAccessibleName("Printer front panel");
    auto* panels = new QWidget(this);
    auto* panelsLayout = new QVBoxLayout(panels);
    panelsLayout->setContentsMargins(0, 0, 0, 0);
    panelsLayout->addWidget(frontPanel_);
    // faults may be null, and then no fault panel is built; pictures_ may be null too, and the
    // folder label then says sheets are not saved.
    if (faults != nullptr) {
        linkFaults_ = new TLinkFaultPanel(*faults, panels);
        panelsLayout->addWidget(linkFaults_);
    }
    panelScroll->setWidget(panels);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column is as wide as its contents plus a vertical scroll bar, and horizontal scrolling
    // is off, so the panels are never clipped sideways; the folder label gets the same width.
    const int panelWidth = panels->sizeHint().width() + panelScroll->verticalScrollBar()->sizeHint().width();
    panelScroll->setFixedWidth(panelWidth);
    folder->setFixedWidth(panelWidth);

    auto* left = new QVBoxLayout;
    left->addWidget(panelScroll, 1);
    left->addWidget(folder);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(trayView_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(eepromState_);
    layout->addLayout(columns, 1);
    ShowEepromState();
    resize(1040, 740);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName("RefreshTimer");
    refreshTimer_->setInterval(REFRESH_MS);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { Refresh(); });

    // Registered last, once the tray view exists, because PageEjected uses it; the destructor
    // unregisters it.
    printer_.AddPageObserver(*this);
}

TVirtualPrinterWindow::~TVirtualPrinterWindow()
{
    printer_.RemovePageObserver(*this);
}

void TVirtualPrinterWindow::PageEjected(const PrintedPage& page, const RgbImage& picture, int)
{
    // PathOf finds a path only if the writer was told of this page first; otherwise the sheet is
    // listed without a file.
    trayView_->SheetEjected(page, picture, pictures_ != nullptr ? pictures_->PathOf(page) : QString());
    // Redrawn so a save error for this sheet shows at once.
    ShowOutputFolder();
    frontPanel_->Refresh();
}

void TVirtualPrinterWindow::ShowEepromState()
{
    QStringList lines;
    if (!printer_.EepromStartNote().empty())
        lines << QString::fromStdString(printer_.EepromStartNote());
    if (!printer_.EepromSaveError().empty())
        lines << QString("The EEPROM file cannot be saved (%1): EEPROM writes fail until it can.")
                     .arg(QString::fromStdString(printer_.EepromSaveError()));
    eepromState_->setText(lines.join("\n"));
    // The label is hidden when there is nothing to report.
    eepromState_->setVisible(!lines.isEmpty());
}

void TVirtualPrinterWindow::ShowOutputFolder()
{
    if (pictures_ == nullptr) {
        outputFolder_->setText("Sheets are not saved.");
        return;
    }
    QString text = QString("Sheets are saved in\n%1").arg(pictures_->Folder());
    if (!pictures_->LastError().isEmpty())
        text += QString("\nThe last sheet could not be saved: %1").arg(pictures_->LastError());
    outputFolder_->setText(text);
}

void TVirtualPrinterWindow::Refresh()
{
    ShowEepromState();
    frontPanel_->Refresh();
    if (linkFaults_ != nullptr)
        linkFaults_->Refresh();
    trayView_->Refresh();
}

void TVirtualPrinterWindow::PlaceBeside(const QWidget& other)
{
    constexpr int gap = 12;
    const QRect beside = other.frameGeometry();
    const QScreen* screen = other.screen() != nullptr ? other.screen() : QGuiApplication::primaryScreen();
    // With no screen known, a 1920 by 1080 area is assumed.
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The frame adds to the size the window was given.
    const QSize frame = frameGeometry().size() - geometry().size();
    // Capped so the window, frame included, fits on the screen.
    QSize size = this->size().boundedTo(room.size() - frame);
    const int rightRoom = room.right() - beside.right() - gap;
    const int leftRoom = beside.left() - room.left() - gap;
    const int narrowest = minimumSizeHint().width() + frame.width();
    QPoint at;
    // Right is chosen when the whole window fits there, or when it is the wider side and still
    // holds the narrowest window. Otherwise left is chosen if it holds the narrowest window;
    // otherwise the window goes below, with its height trimmed. Example: on a 1920-wide screen
    // with the other window's right edge at 1100, rightRoom is 1919 - 1100 - 12 = 807. With a
    // 16-pixel frame, a 1040-wide window then narrows to 791.
    if (rightRoom >= size.width() + frame.width() || (rightRoom >= leftRoom && rightRoom >= narrowest)) {
        size.setWidth(std::min(size.width(), rightRoom - frame.width()));
        at = QPoint(beside.right() + gap, beside.top());
    } else if (leftRoom >= narrowest) {
        size.setWidth(std::min(size.width(), leftRoom - frame.width()));
        // The frame is subtracted too, so the window's outer right edge ends gap pixels left of
        // the other window.
        at = QPoint(beside.left() - gap - size.width() - frame.width(), beside.top());
    } else {
        size.setHeight(std::min(size.height(), room.bottom() - beside.bottom() - gap - frame.height()));
        at = QPoint(beside.left(), beside.bottom() + gap);
    }
    // Never smaller than the minimum hint, so the window may overlap the other one when no side
    // has room.
    resize(size.expandedTo(minimumSizeHint()));
    // The top stays on the screen; a window taller than the room is pinned to the screen's top.
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height() - frame.height())));
    move(at);
}

void TVirtualPrinterWindow::showEvent(QShowEvent* event)
{
    // Refreshed at once, so the window does not wait for the first tick.
    Refresh();
    refreshTimer_->start();
    QWidget::showEvent(event);
}

void TVirtualPrinterWindow::hideEvent(QHideEvent* event)
{
    // Nothing is polled while hidden, though page ejections still reach PageEjected.
    refreshTimer_->stop();
    QWidget::hideEvent(event);
}
