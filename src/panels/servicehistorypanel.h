#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "history/historystore.h"
#include "items/itempanel.h"

class ItemContext;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class ServiceHistory;
struct ItemEntry;

// "Service history": the connected printer's repairs, newest first, what
// each changed by name, the way back to the EEPROM a repair found, and the
// report for the customer.
class ServiceHistoryPanel final : public ItemPanel {
    Q_OBJECT

public:
    ServiceHistoryPanel(const ItemEntry& entry, ItemContext& context);

    void Reset() override;

    // Finds the connected printer (reads its IDs) and lists its repairs.
    void HistoryShowBtnClick();
    void HistoryRestoreBtnClick();
    void HistoryReportBtnClick();

    // Where "Save report" writes the chosen repair's report.
    QString ReportPath() const;

private:
    void FillRepairs();
    void ShowChanges();
    std::optional<qint64> ChosenRepair() const;

    ItemContext& context_;
    ServiceHistory* history_;
    QListWidget* repairs_;
    QListWidget* changes_;
    QLineEdit* technician_;
    QLineEdit* name_;
    QPushButton* show_;
    QPushButton* restore_;
    QPushButton* report_;
    QProgressBar* progress_;
    std::vector<HistoryStore::Repair> shown_;
};
