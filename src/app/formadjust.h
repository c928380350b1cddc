#pragma once

#include <QWidget>

#include <QRect>

#include <array>
#include <memory>

#include "app/connectionselection.h"
#include "app/itemcontext.h"
#include "app/itemregistry.h"
#include "app/messagekinds.h"
#include "app/programservices.h"
#include "link/resultcode.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class ProgramRecords;
class TAdjustedItemsPanel;
class TItemPanels;
class TMessageArea;
class TOperatorMessages;
class TRadioGroup;

// The main adjustment window: the item lists on their tabs, one item panel
// at a time, the message area, the "Adjusted items" summary, and the model
// name with "Quit" and "Get Status". It places panels and routes messages;
// each item's panel and handlers live in files of their own and reach the
// window only through the item context it implements.
class TFormAdjust final : public QWidget, public TItemContext {
    Q_OBJECT

public:
    static constexpr int CLIENT_WIDTH = 846;
    static constexpr int CLIENT_HEIGHT = 464;
    static constexpr QRect PANEL_AREA{253, 5, 413, 356};
    static constexpr QRect MESSAGE_AREA{253, 365, 413, 96};
    static constexpr int WIDE_MESSAGE_WIDTH = 588;

    enum Group {
        Adjustment,
        Maintenance,
        CheckPattern,
        Appendix
    };

    TFormAdjust(ProgramServices& services, ProgramRecords& records, const TConnectionSelection& connection,
                QWidget* parent = nullptr);
    ~TFormAdjust() override;

    // The frame is laid out when the window is first shown (the program
    // starts faster); EnsureBuilt lays it out earlier for whoever needs it.
    void setVisible(bool visible) override;
    void EnsureBuilt();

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
    TItemPanel* ShowPanel(const QString& name) override;
    void SetAdjustedItem(const QString& display, const QString& text) override;
    QString AdjustedItem(const QString& display) const override;
    void ShowHowTo(const QString& formName) override;
    TWindowFlags& Flags() override { return flags_; }
    DialogService& Dialogs() override { return services_.dialogs; }
    Clock& ProgramClock() override { return services_.clock; }
    ProgramRecords& Records() override { return records_; }
    ModelCode Model() const override;
    PortNumber Port() const override;

    // Handlers.
    void AdjustRdoGrpClick() { ItemChosen(Adjustment); }
    void MainteRdoGrpClick() { ItemChosen(Maintenance); }
    void CheckPatternPrnRdoGrpClick() { ItemChosen(CheckPattern); }
    void AppendixRdoGrpClick() { ItemChosen(Appendix); }
    void AdjustmentTabChange();
    void AdjustQuitBtnClick();
    void GetStatusBtnClick();
    void DisableTimerTimer();

    TRadioGroup* RadioGroup(Group group) const { return groups_[group]; }
    QTabWidget* AdjustmentTab() const { return tab_; }
    TMessageArea* StatusMemo() const { return statusMemo_; }
    TAdjustedItemsPanel* AdjustedItems() const { return adjustedItems_; }
    TItemPanels& Panels() const { return *panels_; }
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

private:
    void BuildFrame();
    void BuildTabs();
    void FormShow();
    void FormClose();
    void CenterOnScreen();
    void ItemChosen(Group group);
    void ClearSelections(int keep);
    void PlaceMessageArea(int width);
    void ReportInkLevels();

    ProgramServices& services_;
    ProgramRecords& records_;
    const TConnectionSelection& connection_;
    TWindowFlags flags_;

    QTabWidget* tab_ = nullptr;
    QButtonGroup* tabButtons_ = nullptr;
    std::array<TRadioGroup*, 4> groups_{};
    std::unique_ptr<TItemPanels> panels_;
    TAdjustedItemsPanel* adjustedItems_ = nullptr;
    TMessageArea* statusMemo_ = nullptr;
    QLabel* modelNameLbl_ = nullptr;
    QPushButton* quitBtn_ = nullptr;
    QPushButton* getStatusBtn_ = nullptr;
    QTimer* disableTimer_ = nullptr;
    std::unique_ptr<TOperatorMessages> messages_;
};
