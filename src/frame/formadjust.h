#pragma once

#include <QWidget>

#include <QPointer>
#include <QRect>

#include <array>
#include <memory>

#include "frame/connectionselection.h"
#include "items/itemcontext.h"
#include "items/messagekinds.h"
#include "link/resultcode.h"
#include "panels/itemregistry.h"
#include "procedures/programservices.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class ProgramRecords;
class AdjustedItemsPanel;
class ItemPanels;
class MessageArea;
class OperatorMessages;
class RadioGroup;

// The main adjustment window: the item lists on their tabs, one item panel
// at a time, the message area, the "Adjusted items" summary, and the model
// name with "Quit" and "Get Status". It places panels and routes messages;
// each item's panel and handlers live in files of their own and reach the
// window only through the item context it implements.
class TFormAdjust final : public QWidget, public ItemContext {
    Q_OBJECT

public:
    static constexpr int CLIENT_WIDTH = 846;
    static constexpr int CLIENT_HEIGHT = 464;
    static constexpr QRect PANEL_AREA{253, 5, 413, 356};
    static constexpr QRect MESSAGE_AREA{253, 365, 413, 96};
    static constexpr int WIDE_MESSAGE_WIDTH = 588;

    TFormAdjust(ProgramServices& services, ProgramRecords& records, const ConnectionSelection& connection,
                QWidget* parent = nullptr);
    ~TFormAdjust() override;

    // The frame is laid out when the window is first shown (the program
    // starts faster); EnsureBuilt lays it out earlier for whoever needs it.
    void setVisible(bool visible) override;
    void EnsureBuilt();
    // Which printer the program talks to, under the model name.
    void SetPrinterText(const QString& printer);

    // The item context.
    ResultCode PutStatusMessage(MessageKind kind, const QString& text = QString()) override;
    ResultCode PutBusyMessageTolerant(const QString& text) override;
    ResultCode WaitPrinterReady(bool showBusy) override;
    void HandleResultCode(ResultCode code) override;
    void SetItemAvailability(ItemAvailability mode) override;
    void Repaint() override;
    void RepaintBetweenTries() override;
    void ExtendMessageArea(int top, int height) override;
    void CloseMainWindow() override;
    void HideAllItemPanels(bool keepText) override;
    ItemPanel* ShowPanel(const QString& name) override;
    void SetAdjustedItem(const QString& display, const QString& text) override;
    QString AdjustedItem(const QString& display) const override;
    void ShowHowTo(const QString& formName) override;
    WindowFlags& Flags() override { return flags_; }
    DialogService& Dialogs() override { return services_.dialogs; }
    Clock& ProgramClock() override { return services_.clock; }
    ProgramRecords& Records() override { return records_; }
    ModelCode Model() const override;
    PortNumber Port() const override;

    // Handlers.
    void AdjustRdoGrpClick() { ItemChosen(ItemGroup::Adjustment); }
    void MainteRdoGrpClick() { ItemChosen(ItemGroup::Maintenance); }
    void CheckPatternPrnRdoGrpClick() { ItemChosen(ItemGroup::CheckPattern); }
    void AppendixRdoGrpClick() { ItemChosen(ItemGroup::Appendix); }
    void AdjustmentTabChange();
    void AdjustQuitBtnClick();
    void GetStatusBtnClick();
    void DisableTimerTimer();

    RadioGroup* ItemList(ItemGroup group) const { return groups_[static_cast<std::size_t>(group)]; }
    QTabWidget* AdjustmentTab() const { return tab_; }
    MessageArea* StatusMemo() const { return statusMemo_; }
    AdjustedItemsPanel* AdjustedItems() const { return adjustedItems_; }
    ItemPanels& Panels() const { return *panels_; }
    QTimer* DisableTimer() const { return disableTimer_; }
    QPushButton* QuitButton() const { return quitBtn_; }
    QPushButton* GetStatusButton() const { return getStatusBtn_; }

signals:
    // The window has closed and the link is ended: the quit window decides.
    void Closed();
    // A panel asks for one of the instruction windows.
    void HowToRequested(const QString& formName);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildFrame();
    void BuildTabs();
    void FormShow();
    void FormClose();
    void CenterOnScreen();
    void ItemChosen(ItemGroup group);
    void ClearSelections(ItemGroup keep);
    void PlaceMessageArea(int width);
    void ReportInkLevels();
    // The keyboard goes to the control now, or, while the window is
    // disabled for printer work, as soon as it is enabled again.
    void MoveFocusTo(QWidget* control);
    // The current tab's list: its chosen row, or its first row that can be chosen.
    QWidget* ItemListFocus() const;
    void RestoreFocus();
    static void FocusAsTabbedTo(QWidget* control);

    ProgramServices& services_;
    ProgramRecords& records_;
    const ConnectionSelection& connection_;
    WindowFlags flags_;

    QTabWidget* tab_ = nullptr;
    QButtonGroup* tabButtons_ = nullptr;
    std::array<RadioGroup*, 4> groups_{};
    std::unique_ptr<ItemPanels> panels_;
    AdjustedItemsPanel* adjustedItems_ = nullptr;
    MessageArea* statusMemo_ = nullptr;
    QLabel* modelNameLbl_ = nullptr;
    QLabel* printerLbl_ = nullptr;
    QString printerText_;
    QPushButton* quitBtn_ = nullptr;
    QPushButton* getStatusBtn_ = nullptr;
    QTimer* disableTimer_ = nullptr;
    std::unique_ptr<OperatorMessages> messages_;
    // Where the keyboard was last, for when the window is enabled again:
    // disabling it for printer work takes the focus away.
    QPointer<QWidget> focusTarget_;
};
