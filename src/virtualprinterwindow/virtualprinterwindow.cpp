/*
 * Builds the printer's window: a splitter with the scrolling panels (front panel, trainer,
 * optional link-fault panel) over the output-folder label on one side and the tray view on the
 * other, under a label for EEPROM and mechanism file trouble. It redraws every part when a page is
 * ejected and on a timer that runs only while shown. PlaceAround asks PlaceOnScreen for a band
 * beside or below the program's centred windows, SetBeside turns the splitter and the loupe to fit
 * that band, and ShareRoom shares out the splitter after each such change. The panels are linked
 * by signals so a change made in one redraws the others.
 */
#include "virtualprinterwindow.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "virtualprinter/virtualprinter.h"
#include "virtualprinterwindow/frontpanel.h"
#include "virtualprinterwindow/linkfaultpanel.h"
#include "virtualprinterwindow/outputtrayview.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/trainerpanel.h"
#include "virtualprinterwindow/wheelguard.h"
#include "widgets/enterkey.h"

VirtualPrinterWindow::VirtualPrinterWindow(VirtualPrinter& printer, FaultInjector* faults,
                                           const PagePictureWriter* pictures, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , printer_(printer)
    , pictures_(pictures)
{
    setObjectName("VirtualPrinterWindow");
    setWindowTitle(QString("Virtual printer - %1").arg(QString::fromStdString(printer.ModelName())));
    setAccessibleName(windowTitle());

    frontPanel_ = new FrontPanel(printer, this);
    trainer_ = new TrainerPanel(printer, this);
    trayView_ = new OutputTrayView(printer, this);

    auto* folder = new QLabel(this);
    // outputFolder_ must be set before ShowOutputFolder runs, as it writes through it.
    outputFolder_ = folder;
    folder->setObjectName("OutputFolderLbl");
    folder->setAccessibleName("Output folder");
    folder->setWordWrap(true);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowOutputFolder();

    // Only there when the EEPROM file needs the technician's eye.
    eepromState_ = new QLabel(this);
    eepromState_->setObjectName("EepromStateLbl");
    eepromState_->setAccessibleName("EEPROM and mechanism files");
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
    panelsLayout->addWidget(trainer_);
    // Without a fault injector linkFaults_ stays null, which Refresh checks.
    if (faults != nullptr) {
        linkFaults_ = new LinkFaultPanel(*faults, panels);
        panelsLayout->addWidget(linkFaults_);
    }
    panelScroll->setWidget(panels);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panels' preferred width plus a vertical scroll bar's width, so a scroll bar that appears
    // covers nothing and horizontal scrolling is never needed; the folder label gets the same
    // width so the left column keeps one width.
    const int panelWidth = panels->sizeHint().width() + panelScroll->verticalScrollBar()->sizeHint().width();
    panelScroll->setFixedWidth(panelWidth);
    folder->setFixedWidth(panelWidth);

    auto* left = new QWidget(this);
    left->setObjectName("PrinterPanelsPnl");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(panelScroll, 1);
    leftLayout->addWidget(folder);
    // The technician may give the panel or the tray more of a tall window.
    columns_ = new QSplitter(Qt::Horizontal, this);
    columns_->setObjectName("PanelTraySplitter");
    columns_->setAccessibleName("Printer and output tray");
    columns_->setChildrenCollapsible(false);
    columns_->addWidget(left);
    columns_->addWidget(trayView_);
    columns_->setStretchFactor(0, 0);
    // Only the tray stretches, so every extra pixel goes to it.
    columns_->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(eepromState_);
    layout->addWidget(columns_, 1);
    // Hides the label when no file needs attention.
    ShowEepromState();
    // Starts at the largest useful size; PlaceAround may shrink it.
    resize(LARGEST);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName("RefreshTimer");
    refreshTimer_->setInterval(REFRESH_MS);
    // The timer is started in showEvent and stopped in hideEvent.
    connect(refreshTimer_, &QTimer::timeout, this, [this] { Refresh(); });

    connect(trayView_, &OutputTrayView::LoupeToggled, this, [this] { ShareRoom(); });
    // Changes flow one way each: the front panel redraws the trainer, the trainer redraws the
    // front panel and the file notes.
    connect(frontPanel_, &FrontPanel::PrinterChanged, trainer_, &TrainerPanel::Refresh);
    connect(trainer_, &TrainerPanel::PrinterChanged, this, [this] {
        ShowEepromState();
        frontPanel_->Refresh();
    });
    // Pictures are saved after the sheet is listed.
    if (pictures_ != nullptr) {
        // An empty error means the picture was saved.
        connect(pictures_, &PagePictureWriter::PictureSaved, this, [this](const QString& path, const QString& error) {
            trayView_->PictureSaved(path, error.isEmpty());
            ShowOutputFolder();
        });
    }
    // Only controls that exist now are guarded, so this comes after every child is built.
    WheelGuard::GuardControlsOf(*this);
    // Registered last, once every part exists; the destructor removes it.
    printer_.AddPageObserver(*this);
}

VirtualPrinterWindow::~VirtualPrinterWindow()
{
    printer_.RemovePageObserver(*this);
}

void VirtualPrinterWindow::PageEjected(const PrintedPage& page)
{
    // The tray gets the path the picture is planned for, or an empty path when sheets are not
    // saved.
    trayView_->SheetEjected(page, pictures_ != nullptr ? pictures_->PlannedPathOf(page) : QString());
    ShowOutputFolder();
    frontPanel_->Refresh();
    trainer_->Refresh();
}

void VirtualPrinterWindow::ShowEepromState()
{
    QStringList lines;
    if (!printer_.EepromStartNote().empty())
        lines << QString::fromStdString(printer_.EepromStartNote());
    if (!printer_.EepromSaveError().empty())
        lines << QString("The EEPROM file cannot be saved (%1): EEPROM writes fail until it can.")
                     .arg(QString::fromStdString(printer_.EepromSaveError()));
    if (!printer_.MechanismStartNote().empty())
        lines << QString::fromStdString(printer_.MechanismStartNote());
    if (!printer_.MechanismSaveError().empty())
        lines << QString("The mechanism file cannot be saved (%1): changes hold until the program ends.")
                     .arg(QString::fromStdString(printer_.MechanismSaveError()));
    // Lines keep a fixed order: EEPROM note, EEPROM save error, mechanism note, mechanism save
    // error.
    eepromState_->setText(lines.join("\n"));
    eepromState_->setVisible(!lines.isEmpty());
}

void VirtualPrinterWindow::ShowOutputFolder()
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

void VirtualPrinterWindow::Refresh()
{
    ShowEepromState();
    frontPanel_->Refresh();
    trainer_->Refresh();
    if (linkFaults_ != nullptr)
        linkFaults_->Refresh();
    trayView_->Refresh();
}

VirtualPrinterWindow::Placement VirtualPrinterWindow::PlaceOnScreen(const QRect& screen, const QList<QSize>& centred,
                                                                    QSize minimumBeside, QSize minimumBelow)
{
    // reserved is the union of the centred windows, widened by the frame allowance. Example: a
    // 1920x1080 screen at 0,0 and one 800x600 window: the window covers x 560..1359, y 240..839,
    // and reserved becomes 552..1367 by 208..871.
    QRect reserved;
    for (const QSize& size : centred) {
        QRect window(QPoint(0, 0), size);
        window.moveCenter(screen.center());
        reserved |= window;
    }
    // Their frames may grow either way, depending on how they were centred.
    reserved = reserved.marginsAdded(
        QMargins(FRAME_ALLOWANCE.left(), FRAME_ALLOWANCE.top(), FRAME_ALLOWANCE.right(), FRAME_ALLOWANCE.top()));

    struct Band {
        QRect room; // for the window with its frame
        bool beside;
    };
    // Each band runs from GAP past reserved to the screen's edge, across the screen's full height
    // or width. In the example the right band spans x 1376..1919 and the band below starts at y
    // 880.
    const Band bands[] = {
        {QRect(QPoint(reserved.right() + 1 + GAP, screen.top()), screen.bottomRight()), true},
        {QRect(screen.topLeft(), QPoint(reserved.left() - 1 - GAP, screen.bottom())), true},
        {QRect(QPoint(screen.left(), reserved.bottom() + 1 + GAP), screen.bottomRight()), false},
        {QRect(screen.topLeft(), QPoint(screen.right(), reserved.top() - 1 - GAP)), false},
    };
    Placement best;
    qint64 bestArea = 0;
    for (const Band& band : bands) {
        // The frame allowance comes off, then LARGEST caps the size: the right band's room is x
        // 1384..1911, y 32..1071, so 528x1040, capped to 528x1000; the band below keeps only 160
        // rows.
        const QRect room = band.room.marginsRemoved(FRAME_ALLOWANCE);
        const QSize size = room.size().boundedTo(LARGEST);
        const QSize minimum = band.beside ? minimumBeside : minimumBelow;
        if (size.width() < minimum.width() || size.height() < minimum.height())
            continue;
        const qint64 area = qint64{size.width()} * size.height();
        // Only a strictly larger area wins, so ties keep the earlier band: left and right both
        // give 528x1000 in the example, so the window goes right. If no band passes, best keeps
        // its empty rect.
        if (area <= bestArea)
            continue;
        // Close to the program's windows, centred along their side.
        QRect at(QPoint(0, 0), size);
        at.moveCenter(reserved.center());
        // The edge facing reserved touches the room's edge nearest it, while the other axis stays
        // centred on reserved until clamped: in the example left is 1384 and top 40, within the
        // room's 32..72 for a 1000-high window.
        if (band.beside)
            at.moveLeft(room.left() > reserved.right() ? room.left() : room.right() - size.width() + 1);
        else
            at.moveTop(room.top() > reserved.bottom() ? room.top() : room.bottom() - size.height() + 1);
        at.moveLeft(std::clamp(at.left(), room.left(), room.right() - size.width() + 1));
        at.moveTop(std::clamp(at.top(), room.top(), room.bottom() - size.height() + 1));
        best = {at, band.beside};
        bestArea = area;
    }
    return best;
}

QSize VirtualPrinterWindow::MinimumSize(bool beside)
{
    // The layout is switched only to measure its minimum and then switched back; each switch also
    // runs ShareRoom.
    const bool before = Beside();
    SetBeside(beside);
    const QSize size = minimumSizeHint();
    SetBeside(before);
    return size;
}

void VirtualPrinterWindow::SetBeside(bool beside)
{
    // Beside the program the window is tall and narrow: the panel above the
    // tray, the loupe below the sheets; else the loupe stands beside them.
    columns_->setOrientation(beside ? Qt::Vertical : Qt::Horizontal);
    // Side by side the panel keeps its own width: nothing to move.
    columns_->handle(1)->setEnabled(beside);
    trayView_->SetLoupeBelow(beside);
    // The split depends on the orientation just set, so it is shared out again.
    ShareRoom();
}

void VirtualPrinterWindow::ShareRoom()
{
    // The splitters share out the room the window has now. The outer layout
    // keeps its own sizes until told, and the window's minimum follows only
    // once it is active again.
    layout()->invalidate();
    layout()->activate();
    if (Beside()) {
        // In a tall window the loupe takes its height from the tray: the
        // panel, which scrolls, gives up more of the window while it is on.
        const int total = columns_->height() - columns_->handleWidth();
        // With 995 pixels to share, the panel gets 199 with the loupe on and 398 without; integer
        // division leaves the remainder to the tray.
        const int panel = trayView_->LoupeOn() ? total / 5 : total * 2 / 5;
        columns_->setSizes({panel, total - panel});
    } else {
        // The panel keeps its own width.
        columns_->setSizes({0, columns_->width()});
    }
    trayView_->ShareWithLoupe();
}

bool VirtualPrinterWindow::Beside() const
{
    return columns_->orientation() == Qt::Vertical;
}

void VirtualPrinterWindow::PlaceAround(const QRect& screen, const QList<QSize>& centred)
{
    // Both minimum sizes are measured before placing, since each band takes the minimum of its own
    // layout.
    const Placement place = PlaceOnScreen(screen, centred, MinimumSize(true), MinimumSize(false));
    if (place.rect.isEmpty()) {
        // No room anywhere: at least keep the window and its frame on the screen.
        SetBeside(false);
        resize(size().boundedTo(screen.marginsRemoved(FRAME_ALLOWANCE).size()));
        move(screen.topLeft());
        ShareRoom();
        return;
    }
    SetBeside(place.beside);
    setGeometry(place.rect);
    // The split is shared out again once the geometry is set, as the tall layout divides the new
    // height.
    ShareRoom();
}

void VirtualPrinterWindow::showEvent(QShowEvent* event)
{
    // Refreshed at once, since the timer first fires only REFRESH_MS later.
    Refresh();
    refreshTimer_->start();
    QWidget::showEvent(event);
}

void VirtualPrinterWindow::hideEvent(QHideEvent* event)
{
    refreshTimer_->stop();
    QWidget::hideEvent(event);
}

void VirtualPrinterWindow::keyPressEvent(QKeyEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    // A disabled or non-button focus widget, or any key other than plain Enter, goes on to the
    // default handling.
    if (IsPlainEnter(event) && button != nullptr && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
