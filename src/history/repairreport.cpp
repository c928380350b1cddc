/*
 * Builds the service report as one HTML string from the repair's facts and a RepairSummary, then
 * saves it twice: as the HTML itself and as a PDF that QTextDocument renders from the same HTML
 * onto a QPdfWriter. Html() only reads facts_ and summary_, so it can be called any number of
 * times. summary_ is held by reference, so the RepairSummary must outlive the report. Save finds
 * the HTML's path from the PDF's path through HtmlPathFor.
 */
#include "repairreport.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include "history/eepromfields.h"

namespace {

// Indexed by position in the ink levels. Html stops at whichever list runs out first, so a level
// past the seventh is left out of the report.
const char* const INK_NAMES[] = {"Black", "Cyan", "Magenta", "Yellow", "Light Cyan", "Light Magenta", "Gray"};

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Both cells are escaped, so a name or value that contains markup shows as text. The key cell
// carries class k, which the style sheet in Html greys.
QString Row(const QString& name, const QString& value)
{
    return QStringLiteral("<tr><td class='k'>%1</td><td>%2</td></tr>").arg(Escaped(name), Escaped(value));
}

} // namespace

RepairReport::RepairReport(Facts facts, const RepairSummary& summary)
    : facts_(std::move(facts))
    , summary_(summary)
{
}

QString RepairReport::HtmlPathFor(const QString& pdfPath)
{
    const QFileInfo info(pdfPath);
    // completeBaseName drops only the last suffix, so "out/r.v1.pdf" gives "out/r.v1.html" in the
    // same folder.
    return info.dir().filePath(info.completeBaseName() + ".html");
}

QString RepairReport::Html() const
{
    const HistoryStore::Repair& repair = facts_.repair;
    QString html;
    html += "<html><head><meta charset='utf-8'><title>Service report</title><style>"
            "body{font-family:'DejaVu Sans',sans-serif;font-size:9pt;}"
            "h1{font-size:15pt;margin:0 0 4px 0;} h2{font-size:11pt;margin:10px 0 3px 0;}"
            "td{padding:1px 8px 1px 0;vertical-align:top;} td.k{color:#444;}"
            "p.small{font-size:8pt;color:#555;}"
            "</style></head><body>";
    html += "<h1>Service report</h1>";
    html += QStringLiteral("<p>%1</p>").arg(Escaped(facts_.printer.model));
    html += "<table>";
    if (!facts_.printerName.isEmpty())
        html += Row("Printer", facts_.printerName);
    html += Row("USB ID", facts_.printer.usbId);
    html += Row("IEEE1394 ID", facts_.printer.ieee1394Id);
    html += Row("Head ID", facts_.printer.headId);
    // Only the start carries the date, so the end shows just its time; a repair whose end is not
    // valid shows the start alone.
    html += Row("Date",
                repair.started.toString("yyyy-MM-dd HH:mm")
                    + (repair.ended.isValid() ? " - " + repair.ended.toString("HH:mm") : QString()));
    html += Row("Technician", repair.technician.isEmpty() ? QStringLiteral("(not given)") : repair.technician);
    html += Row("Program", repair.programVersion);
    html += "</table>";

    html += "<h2>Adjusted items (before -&gt; after)</h2>";
    // The message is followed by a table that stays empty, so nothing else shows for this section.
    if (summary_.Items().empty())
        html += "<p>Nothing was changed in the printer's memory.</p>";
    html += "<table>";
    for (const RepairSummary::ItemChanges& item : summary_.Items()) {
        bool first = true;
        for (const QString& line : item.lines) {
            // The item's name goes only on its first line; its later lines get a blank key cell.
            html += Row(first ? item.item : QString(), line);
            first = false;
        }
    }
    html += "</table>";
    // Without a copy, RepairSummary takes the before values from the first value each write
    // recorded, which this note tells the reader.
    if (!summary_.HasCopy())
        html += "<p class='small'>No copy of the memory was kept before the first change; the values before are "
                "those each write found.</p>";

    html += "<h2>Counters at the end</h2><table>";
    QStringList counters = EepromFields::Counters(summary_.Left());
    // Counters returns a flat list that is laid out two cells to a row. An odd count leaves the
    // last right cell empty: five strings give three rows.
    for (int i = 0; i < counters.size(); i += 2) {
        const QString left = counters[i];
        const QString right = i + 1 < counters.size() ? counters[i + 1] : QString();
        html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(Escaped(left), Escaped(right));
    }
    html += "</table>";

    html += "<h2>Ink levels at the end</h2>";
    if (facts_.inkLevels.empty()) {
        html += "<p>Not read in this repair.</p>";
    } else {
        QStringList inks;
        // Each entry pairs a name and its level, e.g. "Black 40, Cyan 35".
        for (std::size_t i = 0; i < facts_.inkLevels.size() && i < std::size(INK_NAMES); ++i)
            inks << QStringLiteral("%1 %2").arg(INK_NAMES[i]).arg(facts_.inkLevels[i]);
        html += QStringLiteral("<p>%1</p>").arg(Escaped(inks.join(", ")));
    }

    html += "<h2>Check pages printed</h2>";
    html += summary_.Printed().isEmpty() ? QStringLiteral("<p>None.</p>")
                                         : QStringLiteral("<p>%1</p>").arg(Escaped(summary_.Printed().join(", ")));
    html += "</body></html>";
    return html;
}

bool RepairReport::Save(const QString& pdfPath) const
{
    const QString html = Html();
    QSaveFile htmlFile(HtmlPathFor(pdfPath));
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier HTML in
    // place, and Save returns false before the PDF is touched.
    if (!htmlFile.open(QIODevice::WriteOnly) || htmlFile.write(html.toUtf8()) < 0 || !htmlFile.commit())
        return false;

    QPdfWriter pdf(pdfPath);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
    // The resolution sets the device units that the layout uses; the margins are given in
    // millimetres, so they do not depend on it.
    pdf.setResolution(300);
    pdf.setTitle("Service report");
    pdf.setCreator("pictava-adjust");
    QTextDocument document;
    document.setHtml(html);
    document.print(&pdf);
    // print returns nothing, so the PDF is judged only by the file having a size above zero
    // afterwards.
    return QFileInfo(pdfPath).size() > 0;
}
