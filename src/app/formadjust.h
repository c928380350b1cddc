#pragma once

#include <QWidget>

#include <QRect>

#include <array>
#include <memory>

#include "app/messagekinds.h"
#include "app/programservices.h"
#include "link/resultcode.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class ProgramRecords;
class TAdjustedItemsPanel;
class TFormBoot;
class TItemPanels;
class TMessageArea;
class TOperatorMessages;
class TRadioGroup;

// The main adjustment window: the item lists on their tabs, one item panel
// at a time, the message area, the "Adjusted items" summary, and the model
// name with "Quit" and "Get Status". It places panels and routes messages;
// each item's panel and handlers live in files of their own.
class TFormAdjust final : public QWidget {
    Q_OBJECT

public:
    static constexpr int CLIENT_WIDTH = 846;
    static constexpr int CLIENT_HEIGHT = 464;
    static constexpr QRect PANEL_AREA{253, 5, 413, 356};
    static constexpr QRect MESSAGE_AREA{253, 365, 413, 96};
    static constexpr int WIDE_MESSAGE_WIDTH = 588;

    enum Group { Adjustment, Maintenance, CheckPattern, Appendix };

    TFormAdjust(ProgramServices& services, ProgramRecords& records, const TFormBoot& formBoot,
                QWidget* parent = nullptr);
    ~TFormAdjust() override;

    // Messages and results, the one way to the message area.
    ResultCode PutStatusMessage(int kind, const QString& text = QString());
    // The busy message of the EEPROM items, which also work on a printer in
    // an error state: a printer error shows the text without the wait and
    // goes on; any other failure is returned.
    ResultCode PutBusyMessageTolerant(const QString& text);
    ResultCode WaitPrinterReady(bool showBusy);
    void HandleResultCode(ResultCode code);
    void SetItemAvailability(int mode);

    void HideAllItemPanels(bool keepText);
    void ShowPanel(const QString& name);

    // Handlers.
    void AdjustRdoGrpClick() { ItemChosen(Adjustment); }
    void MainteRdoGrpClick() { ItemChosen(Maintenance); }
    void CheckPatternPrnRdoGrpClick() { ItemChosen(CheckPattern); }
    void AppendixRdoGrpClick() { ItemChosen(Appendix); }
    void AdjustmentTabChange();
    void AdjustQuitBtnClick();
    void GetStatusBtnClick();
    void DisableTimerTimer();

    // Window state flags.
    bool CarriageHomeFlag = true;
    bool SkipLinkCloseFlag = false;
    bool CutPatternPrintedFlag = false;

    TRadioGroup* RadioGroup(Group group) const { return groups_[group]; }
    QTabWidget* AdjustmentTab() const { return tab_; }
    TMessageArea* StatusMemo() const { return statusMemo_; }
    TAdjustedItemsPanel* AdjustedItems() const { return adjustedItems_; }
    TItemPanels& Panels() const { return *panels_; }
    QTimer* DisableTimer() const { return disableTimer_; }
    QPushButton* QuitButton() const { return quitBtn_; }
    QPushButton* GetStatusButton() const { return getStatusBtn_; }
    ProgramServices& Services() const { return services_; }
    ProgramRecords& Records() const { return records_; }
    const TFormBoot& FormBoot() const { return formBoot_; }

signals:
    // The window has closed and the link is ended: the quit window decides.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFrame();
    void BuildTabs();
    void FormShow();
    void FormClose();
    void ItemChosen(Group group);
    void ClearSelections(int keep);
    void PlaceMessageArea(int width);
    void ReportInkLevels();

    ProgramServices& services_;
    ProgramRecords& records_;
    const TFormBoot& formBoot_;

    QTabWidget* tab_ = nullptr;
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
