#include "itempanels.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/panels/itempanel.h"
#include "app/programpicture.h"

namespace {

QWidget* CreateCanvas(QWidget* window)
{
    auto* canvas = new QFrame(window);
    canvas->setObjectName("CanvasPnl");
    canvas->setFrameShape(QFrame::StyledPanel);
    auto* picture = new QLabel(canvas);
    picture->setObjectName("CanvasImage");
    picture->setPixmap(ProgramPicture::Printer(96));
    picture->setAlignment(Qt::AlignCenter);
    auto* hint = new QLabel("Choose an item on the left.", canvas);
    hint->setObjectName("CanvasHintLbl");
    hint->setAlignment(Qt::AlignCenter);
    hint->setEnabled(false);
    auto* layout = new QVBoxLayout(canvas);
    layout->addStretch(1);
    layout->addWidget(picture);
    layout->addWidget(hint);
    layout->addStretch(1);
    return canvas;
}

} // namespace

const std::vector<TItemPanels::Entry>& TItemPanels::Entries()
{
    static const std::vector<Entry> entries = {
        {"CanvasPnl", ""},
        {"DefaultSetPnl", "Market destination setting "},
        {"HeadCheckPrintPnl", "Print the head check pattern "},
        {"HeadIDInputPnl", "Input the Head ID "},
        {"CRHeatProtectOffsetPnl", "CR motor drive dispersion sequence "},
        {"PGAdjustPnl", "PG adjustment "},
        {"HeadAngAdjustPnl", "Head angular adjustment "},
        {"BidPrintPnl", "Print the Bi-D pattern "},
        {"BidInputPnl", "Bi-D adjustment "},
        {"ColorShiftAdjustPnl", "Pixel shift adjustment "},
        {"PFAdjustPnl", "PF adjustment "},
        {"PWSensorAdjustPnl", "PW sensor adjustment "},
        {"CutPosAdjustPanel", "Cut position adjustment "},
        {"IEEE1394IDPnl", "Input the IEEE1394 ID "},
        {"USBIDInputPnl", "USB ID "},
        {"LandMarginAdjustPnl", "First dot position adjustment "},
        {"CleaningPnl", "Head cleaning "},
        {"InkChargePnl", "Ink charge "},
        {"ExchangePnl1", "Refurbishment for DOA "},
        {"ExchangePnl2", "Refurbishment for DOA "},
        {"ProCounterMaintePnl", "Waste Ink Pad counter value : read & reset."},
        {"EepromDataCopyPnl", "EEPROM data copy "},
        {"A3PCheckPrintPnl", "A3+ check pattern print "},
        {"A4CheckPrintPnl", "A4 normal paper print "},
        {"NozzleCheckPatternPrintPnl", "Nozzle check pattern print "},
        {"EepromGridPnl", "EEPROM data "},
        {"PrinterInfoReadOutPnl", "Printer information "},
        {"PrinterInfoReadOut2Pnl", "Printer information "},
    };
    return entries;
}

TItemPanels::TItemPanels(QWidget* window, const QRect& area)
    : window_(window)
    , area_(area)
{
    for (const Entry& entry : Entries()) {
        QWidget* panel = QString(entry.name) == "CanvasPnl" ? CreateCanvas(window)
                                                            : new TItemPanel(entry.name, entry.title, window);
        panel->setGeometry(area_);
        panel->hide();
        panels_.push_back(panel);
    }
}

void TItemPanels::Replace(QWidget* panel)
{
    for (QWidget*& slot : panels_) {
        if (slot->objectName() == panel->objectName()) {
            panel->setParent(window_);
            panel->setGeometry(area_);
            panel->setVisible(slot->isVisible());
            delete slot;
            slot = panel;
            return;
        }
    }
}

QWidget* TItemPanels::Panel(const QString& name) const
{
    for (QWidget* panel : panels_) {
        if (panel->objectName() == name)
            return panel;
    }
    return nullptr;
}

void TItemPanels::HideAll() const
{
    for (QWidget* panel : panels_)
        panel->hide();
}

QStringList TItemPanels::VisibleNames() const
{
    QStringList names;
    for (QWidget* panel : panels_) {
        if (panel->isVisibleTo(window_))
            names << panel->objectName();
    }
    return names;
}
