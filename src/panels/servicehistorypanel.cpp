/*
 * Builds the service history page and drives it from a ServiceHistory found as a property of the
 * context object. FillRepairs rebuilds the repair list for the current printer and keeps the
 * chosen repair, while shown_ holds the listed repairs so a list row maps to a repair id.
 * ShowChanges summarises the chosen repair's snapshot and changes. Show identifies the printer
 * first, Restore writes a kept EEPROM snapshot back behind a three-phase progress bar, and Save
 * report writes a file named after the repair. With no history found, the handlers return early or
 * report an error.
 */
#include "servicehistorypanel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include "history/repairreport.h"
#include "history/repairsummary.h"
#include "history/servicehistory.h"
#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "procedures/programrecords.h"

namespace {

// The program keeps its history beside the main window (see AdjustProgram).
ServiceHistory* HistoryOf(ItemContext& context)
{
    // The cast works only when the concrete context is a QObject. Otherwise no history is found
    // and the page stays empty.
    const auto* window = dynamic_cast<const QObject*>(&context);
    if (window == nullptr)
        return nullptr;
    // This is also null when the property is unset or holds an object that is not a
    // ServiceHistory.
    return qobject_cast<ServiceHistory*>(window->property("pictavaServiceHistory").value<QObject*>());
}

// Each address becomes "0x" plus two upper-case hex digits, for example 10 gives "0x0A", and the
// results are joined with commas. toUpper also turns the prefix into "0X", which replace turns
// back.
QString AddressList(const std::vector<std::uint8_t>& addresses)
{
    QStringList names;
    for (const std::uint8_t address : addresses)
        names << QStringLiteral("0x%1").arg(address, 2, 16, QChar('0')).toUpper().replace("0X", "0x");
    return names.join(", ");
}

} // namespace

// history_ is looked up once here and may be null, which each member that uses it checks.
ServiceHistoryPanel::ServiceHistoryPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
    , history_(HistoryOf(context))
{
    auto* repairsLbl = NewText("Repairs of the connected printer, newest first:", this, "HistoryRepairLbl");
    repairs_ = new QListWidget(this);
    repairs_->setObjectName("HistoryRepairList");
    repairs_->setAccessibleName("Repairs of the connected printer");
    repairsLbl->setBuddy(repairs_);
    auto* changesLbl = NewText("What the chosen repair changed:", this, "HistoryChangeLbl");
    changes_ = new QListWidget(this);
    changes_->setObjectName("HistoryChangeList");
    changes_->setAccessibleName("What the chosen repair changed");
    // A long change (a head ID's two values) wraps rather than hiding its
    // end behind a sideways scroll.
    changes_->setWordWrap(true);
    changes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    changesLbl->setBuddy(changes_);

    auto* technicianLbl = NewText("Technician:", this, "HistoryTechnicianLbl");
    technician_ = new QLineEdit(this);
    technician_->setObjectName("HistoryTechnicianEdit");
    technician_->setAccessibleName("Technician");
    technicianLbl->setBuddy(technician_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("HistoryRestoreProgress");
    progress_->setAccessibleName("Restore progress");
    progress_->setMaximumHeight(14);
    progress_->hide();

    show_ = NewButton("HistoryShowBtn", "Show", this);
    show_->setDefault(true);
    restore_ = NewButton("HistoryRestoreBtn", "Restore the EEPROM as this repair found it", this);
    report_ = NewButton("HistoryReportBtn", "Save report", this);

    auto* nameLbl = NewText("Printer name:", this, "HistoryPrinterNameLbl");
    name_ = new QLineEdit(this);
    name_->setObjectName("HistoryPrinterNameEdit");
    name_->setAccessibleName("Printer name");
    name_->setPlaceholderText("a name for a printer without IDs");
    nameLbl->setBuddy(name_);
    auto* who = new QGridLayout;
    who->addWidget(technicianLbl, 0, 0);
    who->addWidget(technician_, 0, 1, 1, 2);
    who->addWidget(nameLbl, 1, 0);
    who->addWidget(name_, 1, 1);
    who->addWidget(show_, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restore_, 1);
    buttons->addWidget(report_);

    Content()->addLayout(who);
    Content()->addWidget(repairsLbl);
    Content()->addWidget(repairs_, 2);
    Content()->addWidget(changesLbl);
    Content()->addWidget(changes_, 3);
    Content()->addWidget(progress_);
    Content()->addLayout(buttons);

    // Tab goes as the panel reads: who, the repairs, their changes, the buttons.
    setTabOrder(technician_, name_);
    setTabOrder(name_, show_);
    setTabOrder(show_, repairs_);
    setTabOrder(repairs_, changes_);
    setTabOrder(changes_, restore_);
    setTabOrder(restore_, report_);

    connect(show_, &QPushButton::clicked, this, [this] { HistoryShowBtnClick(); });
    connect(restore_, &QPushButton::clicked, this, [this] { HistoryRestoreBtnClick(); });
    connect(report_, &QPushButton::clicked, this, [this] { HistoryReportBtnClick(); });
    connect(repairs_, &QListWidget::currentRowChanged, this, [this] { ShowChanges(); });
    // Renames the current printer in the store. With no current printer the edit is ignored, and
    // FillRepairs keeps the edit disabled in that case anyway.
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        if (history_ != nullptr && history_->CurrentPrinter())
            history_->Store().SetPrinterName(*history_->CurrentPrinter(), name_->text());
    });
    connect(technician_, &QLineEdit::editingFinished, this, [this] {
        // The technician is kept in the settings and is also handed to the history.
        QSettings().setValue("history/technician", technician_->text());
        if (history_ != nullptr)
            history_->SetTechnician(technician_->text());
    });
}

// Hides any progress bar left from a restore, reloads the technician from the history, and
// rebuilds the list.
void ServiceHistoryPanel::Reset()
{
    progress_->hide();
    if (history_ != nullptr)
        technician_->setText(history_->Technician());
    FillRepairs();
    repairs_->setFocus();
}

std::optional<qint64> ServiceHistoryPanel::ChosenRepair() const
{
    // The message rows added when no repairs are listed lie outside shown_, so they never count as
    // a chosen repair.
    const int row = repairs_->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.size()))
        return std::nullopt;
    return shown_[static_cast<std::size_t>(row)].id;
}

void ServiceHistoryPanel::FillRepairs()
{
    // The chosen repair is read before the list is cleared, so the same repair can be chosen again
    // after the rebuild.
    const std::optional<qint64> keep = ChosenRepair();
    repairs_->clear();
    changes_->clear();
    shown_.clear();
    name_->clear();
    name_->setEnabled(false);
    if (history_ == nullptr)
        return;
    // Each early return leaves a single message row and an empty shown_, which is what
    // ChosenRepair relies on.
    if (!history_->IsOn()) {
        repairs_->addItem("The service history is off.");
        return;
    }
    history_->Flush();
    const std::optional<qint64> printer = history_->CurrentPrinter();
    if (!printer) {
        repairs_->addItem("Click the [Show] button to find this printer's repairs.");
        return;
    }
    name_->setEnabled(true);
    name_->setText(history_->Store().PrinterName(*printer));
    shown_ = history_->Store().Repairs(*printer);
    if (shown_.empty()) {
        repairs_->addItem("No repair of this printer is kept yet.");
        return;
    }
    // Falls back to the first row when the kept repair is no longer listed.
    int chosen = 0;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const HistoryStore::Repair& repair = shown_[i];
        // Each entry shows the start time, the technician when one is set, and a mark for the
        // repair of the current connection.
        QString text = repair.started.toString("yyyy-MM-dd HH:mm");
        if (!repair.technician.isEmpty())
            text += ", " + repair.technician;
        if (history_->CurrentRepair() == repair.id)
            text += " (this connection)";
        repairs_->addItem(text);
        if (keep == repair.id)
            chosen = static_cast<int>(i);
    }
    repairs_->setCurrentRow(chosen);
}

void ServiceHistoryPanel::ShowChanges()
{
    changes_->clear();
    const std::optional<qint64> repair = ChosenRepair();
    if (!repair || history_ == nullptr)
        return;
    // The summary pairs the repair's snapshot with its recorded changes. Each change line is shown
    // with its item name in parentheses, and the same text is used as its accessible text.
    const RepairSummary summary(history_->Store().Snapshot(*repair), history_->Store().Changes(*repair));
    for (const RepairSummary::ItemChanges& item : summary.Items()) {
        for (const QString& line : item.lines) {
            auto* row = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(line, item.item), changes_);
            row->setData(Qt::AccessibleTextRole, row->text());
        }
    }
    if (!summary.Printed().isEmpty())
        changes_->addItem("Printed: " + summary.Printed().join(", "));
    // An empty list for a chosen repair means the summary found no item change and no print.
    if (changes_->count() == 0)
        changes_->addItem("Nothing was changed.");
}

void ServiceHistoryPanel::HistoryShowBtnClick()
{
    if (history_ == nullptr)
        return;
    // Done::None is passed here, and the repair count written below is the message that follows.
    const ResultCode rc = RunItemOperation(context_,
                                           {.busy = ItemOperation::Busy::Tolerant,
                                            .busyText = "Reading now...",
                                            .operation = [this] { return history_->IdentifyPrinter(); },
                                            .done = ItemOperation::Done::None});
    // On a failed identify the current list is left as it was.
    if (rc != RC_OK)
        return;
    FillRepairs();
    if (shown_.empty())
        context_.PutStatusMessage(MSG_DONE, "No repair of this printer is kept in the service history.");
    else
        context_.PutStatusMessage(
            MSG_DONE, QStringLiteral("The service history holds %1 repair(s) of this printer.").arg(shown_.size()));
}

void ServiceHistoryPanel::HistoryRestoreBtnClick()
{
    const std::optional<qint64> repair = ChosenRepair();
    if (history_ == nullptr || !repair) {
        context_.PutStatusMessage(MSG_ERROR, "Choose a repair first.");
        return;
    }
    // The stored snapshot comes first. For the repair of the current connection, the history's own
    // snapshot is used when the store has none.
    std::optional<HistoryStore::Image> copy = history_->Store().Snapshot(*repair);
    if (!copy && history_->CurrentRepair() == repair)
        copy = history_->Snapshot();
    if (!copy) {
        context_.PutStatusMessage(MSG_ERROR, "This repair kept no copy of the EEPROM.");
        return;
    }
    DialogRequest box;
    box.text = "The EEPROM is written back as this repair found it: every byte that differs.\nGo on?";
    box.caption = "Service history";
    box.icon = DialogIcon::Warning;
    box.buttons = DialogButtons::OkCancel;
    box.okText = "Restore";
    box.cancelText = "Cancel";
    // Only an explicit Cancel answer stops the restore.
    if (context_.Dialogs().Show(box) == DialogAnswer::Cancel)
        return;

    SnapshotRestore::Outcome outcome;
    progress_->setValue(0);
    progress_->show();
    const auto progress = [this](SnapshotRestore::Phase phase, int done, int total) {
        // Each phase takes a third of a 0–300 bar: reading 0–100, writing 100–200, and any other
        // phase 200–300. For example, writing with done 32 of total 128 gives 100 + 25 = 125. A
        // total of 0 counts as the phase complete.
        const int step = phase == SnapshotRestore::Phase::Reading ? 0
            : phase == SnapshotRestore::Phase::Writing            ? 1
                                                                  : 2;
        progress_->setMaximum(300);
        progress_->setValue(step * 100 + (total == 0 ? 100 : done * 100 / total));
        // Repaints at the end of each phase and every 16 steps, so the bar moves without a repaint
        // on every single step.
        if (done == total || done % 16 == 0)
            context_.Repaint();
    };
    const ResultCode rc = RunItemOperation(
        context_,
        {.busy = ItemOperation::Busy::Tolerant,
         .busyText = "Writing now...",
         .operation = [&] { return context_.Records().snapshotRestore.Restore(*copy, progress, outcome); },
         .done = ItemOperation::Done::None});
    progress_->hide();
    // The history is flushed whatever the result, before either path rebuilds the list.
    history_->Flush();
    // A failure leaves the bytes written before it written; the changes
    // list shows them as steps of this repair.
    if (rc != RC_OK) {
        FillRepairs();
        return;
    }
    // Any byte the printer did not take turns the result into an error that lists those addresses.
    // Otherwise the number of written bytes is reported.
    if (outcome.notTaken.empty())
        context_.PutStatusMessage(
            MSG_DONE,
            QStringLiteral("The EEPROM is as the repair found it (%1 byte(s) written).").arg(outcome.written.size()));
    else
        context_.PutStatusMessage(MSG_ERROR, "These bytes did not take: " + AddressList(outcome.notTaken) + ".");
    FillRepairs();
}

QString ServiceHistoryPanel::ReportPath() const
{
    const std::optional<qint64> repair = ChosenRepair();
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath("reports");
    // A currentRow of -1 is clamped to 0. With no repair listed, the day is empty and the id is 0,
    // which gives "service-report-0-.pdf".
    const std::size_t row = static_cast<std::size_t>(std::max(0, repairs_->currentRow()));
    const QString day = row < shown_.size() ? shown_[row].started.toString("yyyyMMdd-HHmm") : QString();
    return QDir(folder).filePath(QStringLiteral("service-report-%1-%2.pdf").arg(repair.value_or(0)).arg(day));
}

void ServiceHistoryPanel::HistoryReportBtnClick()
{
    const std::optional<qint64> repair = ChosenRepair();
    if (history_ == nullptr || !repair) {
        context_.PutStatusMessage(MSG_ERROR, "Choose a repair first.");
        return;
    }
    history_->Flush();
    HistoryStore& store = history_->Store();
    // ChosenRepair has already shown that currentRow lies within shown_, so this index is in
    // range.
    const HistoryStore::Repair& chosen = shown_[static_cast<std::size_t>(repairs_->currentRow())];
    const RepairSummary summary(store.Snapshot(*repair), store.Changes(*repair));
    RepairReport::Facts facts{.printer = store.Printer(chosen.printerId).value_or(HistoryStore::PrinterKey{}),
                              .printerName = store.PrinterName(chosen.printerId),
                              .repair = chosen,
                              .inkLevels =
                                  history_->CurrentRepair() == repair ? history_->InkLevels() : std::vector<int>{}};
    const QString path = ReportPath();
    // The reports folder is created if it is missing, and Save's result decides which message is
    // shown.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!RepairReport(facts, summary).Save(path)) {
        context_.PutStatusMessage(MSG_ERROR, "The report could not be saved to " + QDir::toNativeSeparators(path));
        return;
    }
    context_.PutStatusMessage(MSG_DONE, "The report is saved: " + QDir::toNativeSeparators(path));
    // The HTML copy's path is derived from the PDF path by RepairReport.
    context_.PutStatusMessage(MSG_LINE, "Its HTML copy: " + QDir::toNativeSeparators(RepairReport::HtmlPathFor(path)));
}
