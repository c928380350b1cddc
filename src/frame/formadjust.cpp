/*
 * The main adjustment window: a fixed-size form whose contents are built on first show. These are
 * four item lists behind two rows of tab buttons, the item panel area, a message area, the
 * "Adjusted items" column and the Quit and Get Status buttons. Choosing a row hides every panel,
 * homes the carriage once, shows and resets that item's panel and clears the other lists. Messages
 * and result codes go through OperatorMessages, and the last focused control is remembered so
 * focus can return after the window is re-enabled. Showing names the model and runs Get Status;
 * closing disconnects, clears the form and emits Closed.
 */
#include "formadjust.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

#include "widgets/tabrowbutton.h"

#include "frame/adjusteditemspanel.h"
#include "frame/appcursor.h"
#include "frame/itempanels.h"
#include "frame/messagearea.h"
#include "frame/operatormessages.h"
#include "items/itempanel.h"
#include "link/modelnames.h"
#include "procedures/programrecords.h"
#include "widgets/enterkey.h"
#include "widgets/radiogroup.h"

TFormAdjust::TFormAdjust(ProgramServices& services, ProgramRecords& records, const ConnectionSelection& connection,
                         QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , records_(records)
    , connection_(connection)
{
    setObjectName("FormAdjust");
    setWindowTitle("Adjustment program");
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    messages_ = std::make_unique<OperatorMessages>(*this);

    // A single 100 ms shot started at construction; when it fires, DisableTimerTimer enables the
    // window.
    disableTimer_ = new QTimer(this);
    disableTimer_->setObjectName("DisableTimer");
    disableTimer_->setSingleShot(true);
    disableTimer_->setInterval(100);
    connect(disableTimer_, &QTimer::timeout, this, [this] { DisableTimerTimer(); });
    disableTimer_->start();

    // Any focus change to a widget inside this window is remembered, so RestoreFocus can return
    // there once the window is enabled again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && isAncestorOf(now))
            focusTarget_ = now;
    });
}

TFormAdjust::~TFormAdjust() = default;

void TFormAdjust::setVisible(bool visible)
{
    // tab_ stays null until BuildFrame, so it serves as the "built" flag; the first show builds
    // the frame before Qt shows the widget.
    if (visible && tab_ == nullptr)
        BuildFrame();
    QWidget::setVisible(visible);
}

void TFormAdjust::SetPrinterText(const QString& printer)
{
    // Kept so BuildFrame can create the label with it; before the build printerLbl_ is null.
    printerText_ = printer;
    if (printerLbl_ != nullptr)
        printerLbl_->setText(printer);
}

void TFormAdjust::EnsureBuilt()
{
    // For callers that need the widgets without showing the window.
    if (tab_ == nullptr)
        BuildFrame();
}

void TFormAdjust::BuildFrame()
{
    BuildTabs();
    panels_ = std::make_unique<ItemPanels>(this, PANEL_AREA, *this);
    panels_->Canvas()->show();
    RadioGroup* lastList = ItemList(ItemGroup::Appendix);
    // Panel controls take their tab places after the last row of the Appendix list.
    panels_->SetTabOrderAfter(lastList->Row(lastList->RowCount() - 1));

    statusMemo_ = new MessageArea(this);
    PlaceMessageArea(MESSAGE_AREA.width());

    adjustedItems_ = new AdjustedItemsPanel(this);
    // A fixed place in the right-hand column, beside the panel area.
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
    QFont big = modelNameLbl_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    modelNameLbl_->setFont(big);
    printerLbl_ = new QLabel(printerText_, returnPnl);
    printerLbl_->setObjectName("PrinterLbl");
    printerLbl_->setAccessibleName("Printer");
    printerLbl_->setGeometry(8, 40, 224, 18);
    printerLbl_->setAlignment(Qt::AlignCenter);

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

    // Tab goes down the left column, through the panel shown (each panel
    // takes its place after the lists as it is built), then to Quit and
    // Get Status.
    std::vector<QWidget*> order;
    for (QAbstractButton* button : tabButtons_->buttons())
        order.push_back(button);
    for (const RadioGroup* list : groups_) {
        for (int row = 0; row < list->RowCount(); ++row)
            order.push_back(list->Row(row));
    }
    order.push_back(quitBtn_);
    order.push_back(getStatusBtn_);
    // setTabOrder is applied pairwise along the vector: for [a, b, c] it links a to b, then b to
    // c.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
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
    // The 50-pixel strip plus the 306-pixel pages below it fill the 356-pixel tab panel exactly.
    strip->setGeometry(0, 0, 240, 50);
    auto* rows = new QGridLayout(strip);
    rows->setContentsMargins(0, 0, 0, 2);
    rows->setSpacing(2);
    tabButtons_ = new QButtonGroup(strip);
    tab_ = new QTabWidget(tabPanel);
    tab_->setObjectName("AdjustmentTab");
    tab_->setAccessibleName("Items");
    tab_->setGeometry(0, 50, 240, 306);
    // The widget keeps the pages, but the button group below drives them.
    tab_->tabBar()->hide();
    // The tab rows above stand for its hidden tab bar, also for the keyboard.
    tab_->setFocusPolicy(Qt::NoFocus);

    struct TabDef {
        const char* tab;
        const char* name;
        const char* caption;
    };
    const TabDef tabs[] = {
        {"Adjustment", "AdjustRdoGrp", "Adjustment"},
        {"Maintenance", "MainteRdoGrp", "Maintenance"},
        {"Check pattern", "CheckPatternPrnRdoGrp", "Check pattern items"},
        {"Appendix", "AppendixRdoGrp", "Appendix items"},
    };
    // The i-th entry is paired with ItemGroup value i, so tabs[] must follow the enum's order.
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget;
        // The page name is the tab name without spaces, so "Check pattern" becomes
        // "CheckPatternSheet".
        page->setObjectName(QString("%1Sheet").arg(QString(tabs[i].tab).remove(' ')));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        QStringList rowCaptions;
        for (const ItemEntry* entry : ItemRows(static_cast<ItemGroup>(i)))
            rowCaptions << entry->caption;
        groups_[i] = new RadioGroup(tabs[i].name, tabs[i].caption, rowCaptions, page);
        layout->addWidget(groups_[i]);
        tab_->addTab(page, tabs[i].tab);
        auto* button = new TabRowButton(tabs[i].tab, strip);
        button->setObjectName(QString("AdjustmentTabButton%1").arg(i));
        button->setChecked(i == 0);
        tabButtons_->addButton(button, i);
        // Grid cell (i / 2, i % 2) puts buttons 0 and 1 in the first row and 2 and 3 in the
        // second.
        rows->addWidget(button, i / 2, i % 2);
        const auto group = static_cast<ItemGroup>(i);
        connect(groups_[i], &RadioGroup::Clicked, this, [this, group] { ItemChosen(group); });
    }
    // A button click switches the page. Any page change then checks the matching button and runs
    // AdjustmentTabChange, so the buttons and pages stay in step whichever side moved.
    connect(tabButtons_, &QButtonGroup::idClicked, tab_, &QTabWidget::setCurrentIndex);
    connect(tab_, &QTabWidget::currentChanged, this, [this](int index) {
        if (QAbstractButton* button = tabButtons_->button(index))
            button->setChecked(true);
        AdjustmentTabChange();
    });
}

ResultCode TFormAdjust::PutStatusMessage(MessageKind kind, const QString& text)
{
    return messages_->PutStatusMessage(kind, text);
}

ResultCode TFormAdjust::PutBusyMessageTolerant(const QString& text)
{
    // The busy message is first tried with the printer check. Only RC_PRINTER_ERROR falls back to
    // the plain busy message; any other result, success included, is returned as is.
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

void TFormAdjust::SetItemAvailability(ItemAvailability mode)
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
    statusMemo_->setGeometry(MESSAGE_AREA.left(), MESSAGE_AREA.top(), width, MESSAGE_AREA.height());
}

void TFormAdjust::HideAllItemPanels(bool keepText)
{
    // The carriage is homed only while the flag is clear. Once the flag is set, later calls skip
    // it.
    if (!flags_.CarriageHomeFlag) {
        // The carriage goes home before anything else; a failure shows later.
        records_.factory.FactoryCRHome();
        flags_.CarriageHomeFlag = true;
    }
    panels_->HideAll();
    adjustedItems_->show();
    // keepText leaves the messages in place; every call shown here passes false.
    if (!keepText)
        statusMemo_->Clear();
    statusMemo_->SetTextColor(Qt::black);
    // Undoes changes an item may have made: colour, alignment, and the width or position set by
    // ItemChosen or ExtendMessageArea.
    statusMemo_->document()->setDefaultTextOption(QTextOption(Qt::AlignLeft));
    PlaceMessageArea(MESSAGE_AREA.width());
    statusMemo_->show();
}

ItemPanel* TFormAdjust::ShowPanel(const QString& name)
{
    ItemPanel* panel = panels_->Panel(name);
    if (panel != nullptr) {
        panel->show();
        // The item's next page: the keyboard goes on there.
        MoveFocusTo(panel->FirstControl());
    }
    return panel;
}

void TFormAdjust::MoveFocusTo(QWidget* control)
{
    // A null control is ignored. While the window is disabled the control is only remembered, and
    // changeEvent's RestoreFocus applies it on re-enable.
    if (control == nullptr)
        return;
    focusTarget_ = control;
    if (isEnabled())
        FocusAsTabbedTo(control);
}

void TFormAdjust::FocusAsTabbedTo(QWidget* control)
{
    // An edit's text is selected, so typing replaces it (a value the page
    // has just read, say).
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    control->setFocus(Qt::TabFocusReason);
}

QWidget* TFormAdjust::ItemListFocus() const
{
    // The current page index picks the list. The chosen row wins if it is enabled, else the first
    // enabled row; null when no row is enabled.
    const RadioGroup* list = groups_[static_cast<std::size_t>(tab_->currentIndex())];
    if (QRadioButton* chosen = list->Row(list->ItemIndex()); chosen != nullptr && chosen->isEnabled())
        return chosen;
    for (int row = 0; row < list->RowCount(); ++row) {
        if (list->RowEnabled(row))
            return list->Row(row);
    }
    return nullptr;
}

void TFormAdjust::RestoreFocus()
{
    const QWidget* now = focusWidget();
    // Focus stays where it is while the focused widget is still visible and enabled.
    if (now != nullptr && now->isVisible() && now->isEnabled())
        return;
    QWidget* target = focusTarget_;
    if (target == nullptr || !target->isVisible() || !target->isEnabled())
        target = ItemListFocus();
    if (target != nullptr)
        FocusAsTabbedTo(target);
}

void TFormAdjust::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // tab_ being null means nothing is built yet, so there is no list to fall back on.
    if (event->type() == QEvent::EnabledChange && isEnabled() && tab_ != nullptr)
        RestoreFocus();
}

void TFormAdjust::Repaint()
{
    repaint();
}

void TFormAdjust::RepaintBetweenTries()
{
    repaint();
    // Unlike Repaint, this also tells the clock service that a repaint took place.
    services_.clock.Repainted();
}

void TFormAdjust::ExtendMessageArea(int top, int height)
{
    // Keeps the usual left edge and width but takes the caller's top and height. raise puts the
    // area above the widgets it now overlaps; PlaceMessageArea returns it to its usual place.
    statusMemo_->setGeometry(MESSAGE_AREA.left(), top, MESSAGE_AREA.width(), height);
    statusMemo_->raise();
}

void TFormAdjust::CloseMainWindow()
{
    close();
}

void TFormAdjust::SetAdjustedItem(const QString& display, const QString& text)
{
    adjustedItems_->SetDisplay(display, text);
}

QString TFormAdjust::AdjustedItem(const QString& display) const
{
    const QLabel* label = adjustedItems_->Display(display);
    return label != nullptr ? label->text() : QString();
}

void TFormAdjust::ShowHowTo(const QString& formName)
{
    emit HowToRequested(formName);
}

ModelCode TFormAdjust::Model() const
{
    return connection_.GetModelCode();
}

PortNumber TFormAdjust::Port() const
{
    return connection_.GetPortNumber();
}

void TFormAdjust::ClearSelections(ItemGroup keep)
{
    for (int i = 0; i < 4; ++i) {
        if (i != static_cast<int>(keep))
            groups_[i]->SetItemIndex(-1);
    }
}

void TFormAdjust::ItemChosen(ItemGroup group)
{
    const int row = ItemList(group)->ItemIndex();
    const auto rows = ItemRows(group);
    // Rejects a row outside the list, including -1 when nothing is chosen.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    const ItemEntry& item = *rows[static_cast<std::size_t>(row)];
    ItemPanel* panel = panels_->Panel(item.name);
    // A click on the row whose panel is showing keeps what the technician
    // typed and where the carriage stands.
    if (panel->isVisibleTo(this))
        return;
    HideAllItemPanels(false);
    panel->show();
    // Reset follows show, so every fresh choice of an item starts it from the beginning.
    panel->Reset();
    // These items give up the Adjusted items column for a message area WIDE_MESSAGE_WIDTH wide;
    // the next HideAllItemPanels brings both back.
    if (item.wideMessageArea) {
        adjustedItems_->hide();
        PlaceMessageArea(WIDE_MESSAGE_WIDTH);
    }
    ClearSelections(group);
}

void TFormAdjust::AdjustmentTabChange()
{
    // A tab change abandons the current item: panels hidden, carriage homed if not yet done,
    // messages cleared and the empty canvas shown.
    HideAllItemPanels(false);
    panels_->Canvas()->show();
    statusMemo_->Clear();
    ClearSelections(ItemGroup::None);
}

void TFormAdjust::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising; only a
    // show by the program centres the window and re-runs FormShow.
    if (!event->spontaneous()) {
        CenterOnScreen();
        FormShow();
    }
}

void TFormAdjust::CenterOnScreen()
{
    // Falls back to the primary screen; with no screen at all the window stays where it is.
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = frameGeometry();
    // frameGeometry includes the title bar, so the whole window is centred in the screen's
    // available area.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TFormAdjust::FormShow()
{
    const ModelCode model = connection_.GetModelCode();
    // Only the two known models get a name. Any other code shows an error box and leaves the label
    // unchanged.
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
    // Every panel built so far is told that the window is shown.
    for (ItemPanel* panel : panels_->Built())
        panel->WindowShown();
    // The keyboard starts on the item list.
    MoveFocusTo(ItemListFocus());
    // Each show ends with a status read, as if Get Status had been pressed.
    GetStatusBtnClick();
}

void TFormAdjust::AdjustQuitBtnClick()
{
    close();
}

void TFormAdjust::keyPressEvent(QKeyEvent* event)
{
    // "Quit" is the window's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The key is used up even when Quit is disabled or hidden, so Escape then does nothing.
        if (quitBtn_->isEnabled() && quitBtn_->isVisible())
            quitBtn_->click();
        return;
    }
    // Enter presses the focused button, as Space does (the item panels
    // take it first for their own controls).
    if (IsPlainEnter(event)) {
        // Enter clicks only an enabled, focused button; otherwise it goes on to QWidget.
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        if (button != nullptr && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TFormAdjust::closeEvent(QCloseEvent* event)
{
    // The close is always accepted. Closed is emitted after the cleanup, so its listeners see the
    // cleared form.
    FormClose();
    event->accept();
    emit Closed();
}

void TFormAdjust::FormClose()
{
    HideAllItemPanels(false);
    panels_->Canvas()->show();
    adjustedItems_->ClearOnClose();

    AppCursor::SetHourglass();
    // The skip applies to one close only: the flag is cleared here, so the next close disconnects
    // again.
    if (flags_.SkipLinkCloseFlag)
        flags_.SkipLinkCloseFlag = false;
    else
        records_.connection.Disconnect();
    // SetNormal removes every override level, not just the one set above.
    AppCursor::SetNormal();

    ItemList(ItemGroup::Adjustment)->SetItemIndex(-1);
    ItemList(ItemGroup::Maintenance)->SetItemIndex(-1);
    ItemList(ItemGroup::CheckPattern)->SetItemIndex(-1);
    // The tab widget and Quit are enabled again for the next connection, whatever state the item
    // left them in.
    tab_->setEnabled(true);
    {
        // Going back to the first page is no tab change of the technician's.
        const QSignalBlocker blocker(tab_);
        tab_->setCurrentIndex(0);
    }
    // Done by hand, because the blocked currentChanged would otherwise have checked this button.
    tabButtons_->button(0)->setChecked(true);
    quitBtn_->setEnabled(true);
}
