/*
 * Builds and runs the adjustment window: four tab pages each hold a radio group of items, and
 * choosing an item hides every item panel, shows the one the item table names and resets some of
 * its controls. The table's four lists follow the four groups' rows in order, so a group and row
 * index pick an entry directly. Messages, waits for the printer and result codes all pass through
 * the operator-messages helper made after the frame. Showing the window sets the model name and
 * asks for status; closing it resets panels and selections and, unless SkipLinkCloseFlag is set,
 * ends the printer link.
 */
#include "formadjust.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/adjusteditemspanel.h"
#include "app/appcursor.h"
#include "app/formboot.h"
#include "app/itempanels.h"
#include "app/messagearea.h"
#include "app/operatormessages.h"
#include "app/panels/defaultsetpanel.h"
#include "app/panels/eepromgridpanel.h"
#include "app/programrecords.h"
#include "app/radiogroup.h"
#include "link/modelnames.h"

namespace {


// What choosing a row shows, and the panel's controls it resets.
struct ItemEntry {
    // Object name of the panel to show, looked up through the item panels.
    const char* panel;
    // Line edits inside that panel cleared each time the row is chosen; a name not found there is
    // skipped.
    QStringList clearEdits;
    // Check boxes inside that panel unchecked each time the row is chosen; a name not found is
    // skipped.
    QStringList uncheck;
    // Control to take focus after the panel shows, or none when null.
    const char* focus = nullptr;
};

// One list per group, indexed by the Group value, each in the order of that group's radio rows:
// Adjustment has 13 entries for its 13 rows, then 5, 3 and 2.
const std::array<std::vector<ItemEntry>, 4>& ItemTable()
{
    static const std::array<std::vector<ItemEntry>, 4> table = {{
        {
            {"DefaultSetPnl", {}, {}},
            {"HeadIDInputPnl", {}, {}, "HeadIDInputEdit"},
            {"CRHeatProtectOffsetPnl",
             {},
             {"ReplaceMainBoardCheckBox", "ReplaceCRMotorCheckBox", "ReplacePSBoardCheckBox",
              "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"}},
            {"PGAdjustPnl", {}, {}},
            {"HeadAngAdjustPnl", {}, {}},
            {"PFAdjustPnl", {"PFAdjustDataEdit"}, {}},
            {"PWSensorAdjustPnl",
             {"PWSensorHMYUEdit", "PWSensorHMYDEdit", "PWSensorHMXUEdit", "PWSensorHMXDEdit"},
             {"PWSensorHMYUCheckBox", "PWSensorHMYDCheckBox", "PWSensorHMXUCheckBox", "PWSensorHMXDCheckBox"}},
            {"BidPrintPnl", {}, {}},
            {"ColorShiftAdjustPnl",
             {"ColorShiftAInputEdit", "ColorShiftBInputEdit", "ColorShiftCInputEdit", "ColorShiftDInputEdit",
              "ColorShiftEInputEdit", "ColorShiftFInputEdit"},
             {}},
            {"CutPosAdjustPanel", {}, {}},
            {"USBIDInputPnl", {}, {}},
            {"IEEE1394IDPnl", {}, {}},
            {"LandMarginAdjustPnl", {}, {}},
        },
        {
            {"CleaningPnl", {}, {}},
            {"InkChargePnl", {}, {}},
            {"ExchangePnl1", {}, {}},
            {"ProCounterMaintePnl", {}, {}},
            {"EepromDataCopyPnl", {}, {}},
        },
        {
            {"A3PCheckPrintPnl", {}, {}},
            {"A4CheckPrintPnl", {}, {}},
            {"NozzleCheckPatternPrintPnl", {}, {}},
        },
        {
            {"EepromGridPnl", {}, {}},
            {"PrinterInfoReadOutPnl", {}, {}},
        },
    }};
    return table;
}

} // namespace

TFormAdjust::TFormAdjust(ProgramServices& services, ProgramRecords& records, const TFormBoot& formBoot,
                         QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , records_(records)
    , formBoot_(formBoot)
{
    setObjectName("FormAdjust");
    setWindowTitle("Adjustment program");
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    BuildFrame();
    // Made after BuildFrame; every message, wait and result-code call of this class goes through
    // it, so none of them may run before this line.
    messages_ = std::make_unique<TOperatorMessages>(*this);

    // A single shot 100 ms after construction that calls DisableTimerTimer, which turns the window
    // on.
    disableTimer_ = new QTimer(this);
    disableTimer_->setObjectName("DisableTimer");
    disableTimer_->setSingleShot(true);
    disableTimer_->setInterval(100);
    connect(disableTimer_, &QTimer::timeout, this, [this] { DisableTimerTimer(); });
    disableTimer_->start();
}

TFormAdjust::~TFormAdjust() = default;

void TFormAdjust::BuildFrame()
{
    BuildTabs();
    // The item panels live in PANEL_AREA; two of them are passed to Replace by this window before
    // the canvas panel is shown as the start view.
    panels_ = std::make_unique<TItemPanels>(this, PANEL_AREA);
    panels_->Replace(new TDefaultSetPanel(*this));
    panels_->Replace(new TEepromGridPanel(*this));
    panels_->Panel("CanvasPnl")->show();

    statusMemo_ = new TMessageArea(this);
    // Starts at the normal width; ItemChosen widens it for the EEPROM data row.
    PlaceMessageArea(MESSAGE_AREA.width());

    adjustedItems_ = new TAdjustedItemsPanel(this);
    adjustedItems_->setGeometry(672, 5, 169, 456);

    auto* returnPnl = new QFrame(this);
    returnPnl->setObjectName("ReturnPnl");
    returnPnl->setFrameShape(QFrame::StyledPanel);
    returnPnl->setGeometry(6, 365, 240, 96);
    modelNameLbl_ = new QLabel(returnPnl);
    modelNameLbl_->setObjectName("ModelNameLbl");
    modelNameLbl_->setAccessibleName("Model Name");
    modelNameLbl_->setGeometry(8, 14, 224, 26);
    modelNameLbl_->setAlignment(Qt::AlignCenter);
    // The model name is bold at 1.25 times the default size; FormShow sets its text.
    QFont big = modelNameLbl_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    modelNameLbl_->setFont(big);

    quitBtn_ = new QPushButton("Quit", this);
    quitBtn_->setObjectName("AdjustQuitBtn");
    quitBtn_->setAccessibleName("Quit");
    quitBtn_->setGeometry(29, 425, 90, 28);
    getStatusBtn_ = new QPushButton("Get Status", this);
    getStatusBtn_->setObjectName("GetStatusBtn");
    getStatusBtn_->setAccessibleName("Get Status");
    getStatusBtn_->setGeometry(130, 425, 90, 28);
    connect(quitBtn_, &QPushButton::clicked, this, [this] { AdjustQuitBtnClick(); });
    connect(getStatusBtn_, &QPushButton::clicked, this, [this] { GetStatusBtnClick(); });
}

void TFormAdjust::BuildTabs()
{
    auto* tabPanel = new QFrame(this);
    tabPanel->setObjectName("TabPanel");
    tabPanel->setGeometry(5, 5, 240, 356);
    // The four tab captions do not fit the column side by side, so the tabs
    // stand in two rows above the page, as multi-line tabs do.
    auto* strip = new QWidget(tabPanel);
    strip->setObjectName("AdjustmentTabRows");
    strip->setGeometry(0, 0, 240, 50);
    auto* rows = new QGridLayout(strip);
    rows->setContentsMargins(0, 0, 0, 2);
    rows->setSpacing(2);
    auto* tabButtons = new QButtonGroup(strip);
    tab_ = new QTabWidget(tabPanel);
    tab_->setObjectName("AdjustmentTab");
    tab_->setAccessibleName("Items");
    tab_->setGeometry(0, 50, 240, 306);
    // The tab widget's own bar is hidden; the tool buttons in the strip above switch the pages
    // instead.
    tab_->tabBar()->hide();

    struct TabDef {
        const char* tab;
        const char* name;
        const char* caption;
        QStringList rows;
    };
    const TabDef tabs[] = {
        {"Adjustment",
         "AdjustRdoGrp",
         "Adjustment",
         {"Market setting", "Head ID", "CR motor drive dispersion", "PG adjustment", "Head angular adjustment",
          "PF adjustment", "PW sensor adjustment", "Bi-D adjustment", "Pixel shift adjustment",
          "Cut position adjustment", "USB ID", "IEEE1394 ID", "First dot position adjustment"}},
        {"Maintenance",
         "MainteRdoGrp",
         "Maintenance",
         {"Head cleaning", "Ink charge", "Refurbishment for DOA", "Waste Ink Pad counter", "EEPROM data copy"}},
        {"Check pattern",
         "CheckPatternPrnRdoGrp",
         "Check pattern items",
         {"A3+ quality paper print", "A4 normal paper print", "Nozzle check pattern print"}},
        {"Appendix", "AppendixRdoGrp", "Appendix items", {"EEPROM data", "Printer information"}},
    };
    // Each tab gets a page holding its radio group and a checkable tool button; i / 2 is the
    // button's row and i % 2 its column, so tabs 0 and 1 sit on top and 2 and 3 below.
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget;
        // Spaces are dropped from the page name: "Check pattern" gives "CheckpatternSheet".
        page->setObjectName(QString("%1Sheet").arg(QString(tabs[i].tab).remove(' ')));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        groups_[i] = new TRadioGroup(tabs[i].name, tabs[i].caption, tabs[i].rows, page);
        layout->addWidget(groups_[i]);
        tab_->addTab(page, tabs[i].tab);
        auto* button = new QToolButton(strip);
        button->setObjectName(QString("AdjustmentTabButton%1").arg(i));
        button->setText(tabs[i].tab);
        button->setAccessibleName(tabs[i].tab);
        button->setCheckable(true);
        button->setChecked(i == 0);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The button id equals the tab index, which idClicked hands straight to setCurrentIndex.
        tabButtons->addButton(button, i);
        rows->addWidget(button, i / 2, i % 2);
        // The loop index doubles as the Group value, so the tab order, groups_ and the item
        // table's lists share one index.
        const auto group = static_cast<Group>(i);
        connect(groups_[i], &TRadioGroup::Clicked, this, [this, group] { ItemChosen(group); });
    }
    connect(tabButtons, &QButtonGroup::idClicked, tab_, &QTabWidget::setCurrentIndex);
    // A page change from either side checks the matching button (a QButtonGroup is exclusive by
    // default, so the others uncheck) and resets the panels through AdjustmentTabChange.
    connect(tab_, &QTabWidget::currentChanged, this, [this, tabButtons](int index) {
        if (QAbstractButton* button = tabButtons->button(index))
            button->setChecked(true);
        AdjustmentTabChange();
    });
}

ResultCode TFormAdjust::PutStatusMessage(int kind, const QString& text)
{
    return messages_->PutStatusMessage(kind, text);
}

ResultCode TFormAdjust::PutBusyMessageTolerant(const QString& text)
{
    // Tries the checked busy message first and falls back to the plain one only when it returns
    // RC_PRINTER_ERROR; any other code, success included, is returned as is.
    const ResultCode rc = PutStatusMessage(MSG_BUSY_CHECKED, text);
    if (rc != RC_PRINTER_ERROR)
        return rc;
    return PutStatusMessage(MSG_BUSY, text);
}

ResultCode TFormAdjust::WaitPrinterReady(bool showBusy)
{
    return messages_->WaitPrinterReady(showBusy);
}

void TFormAdjust::HandleResultCode(ResultCode code)
{
    messages_->HandleResultCode(code);
}

void TFormAdjust::SetItemAvailability(int mode)
{
    messages_->SetItemAvailability(mode);
}

void TFormAdjust::DisableTimerTimer()
{
    setEnabled(true);
    disableTimer_->stop();
}

void TFormAdjust::PlaceMessageArea(int width)
{
    // Only the width changes; left, top and height stay those of MESSAGE_AREA.
    statusMemo_->setGeometry(MESSAGE_AREA.left(), MESSAGE_AREA.top(), width, MESSAGE_AREA.height());
}

void TFormAdjust::HideAllItemPanels(bool keepText)
{
    // Homes the carriage on the first call only, then hides every item panel, shows the
    // adjusted-items list and resets the message area to black, left-aligned text at normal width.
    if (!CarriageHomeFlag) {
        // The carriage goes home before anything else; a failure shows later.
        records_.factory.FactoryCRHome();
        // Set whether or not homing succeeded, so later calls do not home again while the flag
        // stays set.
        CarriageHomeFlag = true;
    }
    panels_->HideAll();
    adjustedItems_->show();
    if (!keepText)
        statusMemo_->Clear();
    statusMemo_->SetTextColor(Qt::black);
    statusMemo_->document()->setDefaultTextOption(QTextOption(Qt::AlignLeft));
    PlaceMessageArea(MESSAGE_AREA.width());
    statusMemo_->show();
}

void TFormAdjust::ShowPanel(const QString& name)
{
    if (QWidget* panel = panels_->Panel(name))
        panel->show();
}

void TFormAdjust::ClearSelections(int keep)
{
    // A keep of -1 matches no group, so every group loses its selection.
    for (int i = 0; i < 4; ++i) {
        if (i != keep)
            groups_[i]->SetItemIndex(-1);
    }
}

void TFormAdjust::ItemChosen(Group group)
{
    const int row = groups_[group]->ItemIndex();
    const auto& rows = ItemTable()[group];
    // Rows out of range, including -1 when nothing is chosen, change nothing.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    HideAllItemPanels(false);
    const ItemEntry& item = rows[static_cast<std::size_t>(row)];
    QWidget* panel = panels_->Panel(item.panel);
    panel->show();
    // Controls are found by object name among the panel's descendants.
    for (const QString& edit : item.clearEdits) {
        if (auto* control = panel->findChild<QLineEdit*>(edit))
            control->clear();
    }
    for (const QString& box : item.uncheck) {
        if (auto* control = panel->findChild<QCheckBox*>(box))
            control->setChecked(false);
    }
    if (item.focus != nullptr) {
        if (auto* control = panel->findChild<QWidget*>(item.focus))
            control->setFocus();
    }
    // The EEPROM data row (Appendix, row 0) hides the adjusted-items list and widens the message
    // area; the next HideAllItemPanels shows the list and narrows it again.
    if (group == Appendix && row == 0) {
        adjustedItems_->hide();
        PlaceMessageArea(WIDE_MESSAGE_WIDTH);
    }
    // The chosen group keeps its row and the others are cleared, so only one row across all tabs
    // stays selected.
    ClearSelections(group);
}

void TFormAdjust::AdjustmentTabChange()
{
    // A tab change shows the canvas and clears every group, the new page's included.
    HideAllItemPanels(false);
    panels_->Panel("CanvasPnl")->show();
    statusMemo_->Clear();
    ClearSelections(-1);
}

void TFormAdjust::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows the program itself asks for run FormShow; spontaneous ones from the window
    // system, such as restoring a minimised window, do not ask for status again.
    if (!event->spontaneous())
        FormShow();
}

void TFormAdjust::FormShow()
{
    // Any model code but the two known ones shows an error dialog and leaves the label's text as
    // it was.
    const ModelCode model = formBoot_.GetModelCode();
    if (model == MODEL_LINE_4100) {
        modelNameLbl_->setText(MODEL_NAME_LINE_4100);
    } else if (model == MODEL_LINE_4200) {
        modelNameLbl_->setText(MODEL_NAME_LINE_4200);
    } else {
        DialogRequest box;
        box.owner = DialogOwner::MainWindow;
        box.text = "program miss!!";
        box.icon = DialogIcon::Error;
        services_.dialogs.Show(box);
    }
    // Starts the cut position box at index 8; nothing happens when the box is not found.
    if (auto* cutPositions = findChild<QComboBox*>("CutPosAdjustInputComboBox"))
        cutPositions->setCurrentIndex(8);
    // Ends by asking for status, as the Get Status button does.
    GetStatusBtnClick();
}

void TFormAdjust::AdjustQuitBtnClick()
{
    close();
}

void TFormAdjust::closeEvent(QCloseEvent* event)
{
    // FormClose runs before the event is accepted and Closed is emitted, so whoever receives
    // Closed finds the window already reset.
    FormClose();
    event->accept();
    emit Closed();
}

void TFormAdjust::FormClose()
{
    HideAllItemPanels(false);
    panels_->Panel("CanvasPnl")->show();
    adjustedItems_->ClearOnClose();

    AppCursor::SetHourglass();
    // The flag skips the link shutdown for one close only and is cleared, so the next close ends
    // the link again.
    if (SkipLinkCloseFlag) {
        SkipLinkCloseFlag = false;
    } else {
        // D4 termination is sent before the port is closed; the flag it fills is not read.
        std::uint8_t flag = 0;
        services_.link.D4Termination(&flag);
        services_.link.PortCloseByOsSw();
    }
    AppCursor::SetNormal();

    groups_[Adjustment]->SetItemIndex(-1);
    groups_[Maintenance]->SetItemIndex(-1);
    groups_[CheckPattern]->SetItemIndex(-1);
    tab_->setEnabled(true);
    {
        // Going back to the first page is no tab change of the technician's.
        const QSignalBlocker blocker(tab_);
        tab_->setCurrentIndex(0);
    }
    // The signal blocker also keeps the slot that syncs the buttons from running, so the first
    // tab's button is checked here by hand.
    findChild<QToolButton*>("AdjustmentTabButton0")->setChecked(true);
    quitBtn_->setEnabled(true);
}
