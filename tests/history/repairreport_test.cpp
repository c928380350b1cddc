// The service report of a known repair, read back from the PDF as a
// customer's reader shows it (pdftotext), and its HTML copy.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "history/repairreport.h"
#include "history/servicehistory.h"
#include "historybackend.h"
#include "panels/servicehistorypanel.h"
#include "scopedhome.h"
#include "testrig.h"

namespace {

// Returns the tool's standard output as UTF-8, or an empty string if it has not finished within 20
// seconds or exits non-zero. A missing or failing tool therefore gives text that contains none of
// the wanted lines, and the checks below fail instead of crashing.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(RepairReportTest, AKnownRepairReadsBackFromThePdf)
{
    // Both poppler tools are needed: pdftotext for the text and pdfinfo for the page count.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    const ScopedHome home;
    const HistoryPlace place(HistoryBackend::Sqlite);
    TestRig rig;
    rig.program.History().SetLocation(place.Location());
    rig.Connect(0, "USB001");
    TFormAdjust& main = rig.program.FormAdjust();
    // setText alone does not emit editingFinished, so an edit that acts on that signal needs it
    // emitted by hand, as the technician name does below.
    const auto type = [&](const char* edit, const char* text) { main.findChild<QLineEdit*>(edit)->setText(text); };
    const auto press = [&](const char* button) {
        main.findChild<QPushButton*>(button)->click();
        rig.Settle();
    };
    // The image from before any write; the old side of each expected "old -> new" line is read
    // from it.
    const VirtualPrinter::Eeprom found = rig.printer.Printer().EepromImage();

    rig.ChooseItem("Service history");
    type("HistoryTechnicianEdit", "Dana Example");
    emit main.findChild<QLineEdit*>("HistoryTechnicianEdit")->editingFinished();
    rig.ChooseItem("Bi-D adjustment");
    press("BidPrintShowInputBtn");
    type("BidVSD1BkInputEdit", "2");
    press("BidInputOKBtn");
    rig.ChooseItem("PF adjustment");
    type("PFAdjustDataEdit", "4");
    press("PFAdjustInputBtn");
    rig.ChooseItem("Waste Ink Pad counter");
    press("ProCounterClearBtn");
    rig.ChooseItem("Nozzle check pattern print");
    press("NozzleCheckPatternPrintBtn");

    // Returning to the history item makes its panel current, so the report button and ReportPath
    // belong to this repair.
    rig.ChooseItem("Service history");
    auto* panel = main.findChild<ServiceHistoryPanel*>();
    ASSERT_NE(panel, nullptr);
    press("HistoryReportBtn");
    const QString pdf = panel->ReportPath();
    // On failure, the status memo's lines are shown joined by " | ", which is where a report error
    // would appear.
    ASSERT_TRUE(QFile::exists(pdf)) << main.StatusMemo()->Lines().join(" | ").toStdString();
    ASSERT_TRUE(QFile::exists(RepairReport::HtmlPathFor(pdf)));

    // With "-layout" the text keeps the page's columns, and "-" sends it to standard output for
    // RunTool to capture.
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    // Each byte is cast through int8_t so that a stored 0xFE reads as -2, not 254, which is how
    // the report prints the old value.
    const int vsd1 = static_cast<std::int8_t>(found[0x60]);
    const int pf = static_cast<std::int8_t>(found[0x77]);
    for (const QString& wanted :
         {QString("Service report"), QString("Pictava Line 4100"), QString("Dana Example"), QString("USB ID"),
          QString("Head ID"), QStringLiteral("Bi-D VSD1 Black: %1 -> 2").arg(vsd1),
          QStringLiteral("PF: %1 -> 4").arg(pf), QString("Waste ink pad counter reset"), QString("Total print page"),
          QString("Ink levels at the end"), QString("Black"), QString("Nozzle check pattern print")}) {
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
    }
    // pdfinfo's "Pages:" line must read exactly 1, so a report that spills onto a second page
    // fails.
    EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n"))) << "one A4 page";
    QFile html(RepairReport::HtmlPathFor(pdf));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // The HTML copy escapes ">" as "&gt;", so the same line is looked for with the arrow escaped.
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("Bi-D VSD1 Black: %1 -&gt; 2").arg(vsd1)));
}

} // namespace
