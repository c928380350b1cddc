#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

#include "history/historystore.h"
#include "history/repairsummary.h"

// The service report for the customer and the shop: the printer and its
// IDs, the date and technician, each adjusted item before and after, the
// counters and ink levels at the end and the check pages printed. One A4
// page for a usual repair, written as a PDF with an HTML copy beside it.
class RepairReport {
public:
    struct Facts {
        HistoryStore::PrinterKey printer;
        QString printerName;
        HistoryStore::Repair repair;
        std::vector<int> inkLevels; // empty when no status was read
    };

    RepairReport(Facts facts, const RepairSummary& summary);

    QString Html() const;
    // Writes pdfPath and the HTML copy beside it (same name, .html).
    bool Save(const QString& pdfPath) const;
    static QString HtmlPathFor(const QString& pdfPath);

private:
    Facts facts_;
    const RepairSummary& summary_;
};
