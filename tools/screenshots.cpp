// Writes PNG pictures of the program's windows in typical situations, so a
// person can look at them without a display: pictava-screenshots <folder>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/aboutbox.h"
#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/formquit.h"
#include "frame/messagearea.h"
#include "frame/qtdialogservice.h"
#include "history/repairreport.h"
#include "history/repairsummary.h"
#include "history/servicehistory.h"
#include "printfilesfolder.h"
#include "printing/checkpattern.h"
#include "printing/testpatterns.h"
#include "procedures/programrecords.h"
#include "sheetreader.h"
#include "testrig.h"
#include "virtualprinterwindow/outputtrayview.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/renderqueue.h"
#include "virtualprinterwindow/trainerpanel.h"
#include "virtualprinterwindow/virtualprinterwindow.h"
#include "widgets/radiogroup.h"

namespace {

using M = PrinterMechanism;

// The printer of the trainer's pictures.
constexpr std::uint32_t TRAINER_SEED = 2026;

// Repaints first so the grab shows the widget's current state. The path of each picture written
// goes to standard output and a failed write goes to standard error, so the listing on standard
// output names only pictures that exist.
void Save(QWidget& widget, const QDir& folder, const QString& name)
{
    widget.repaint();
    const QString path = folder.filePath(name + ".png");
    if (!widget.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Presses a button, then lets the window's re-enable timer run out.
void Press(TFormAdjust& main, const char* button)
{
    main.findChild<QPushButton*>(button)->click();
    // Calling the timer's handler by hand counts as the timer firing, so the next step does not
    // have to wait on the event loop.
    main.DisableTimerTimer();
}

// Selects the item with this caption in whichever item list of the window holds it. A caption that
// is not found is only reported on standard error, and the steps after it still run.
void Choose(TFormAdjust& main, std::string_view caption)
{
    if (!ChooseItemIn(main, caption))
        std::fprintf(stderr, "no item list holds \"%.*s\"\n", static_cast<int>(caption.size()), caption.data());
}

// A usual repair with the service history on, its item, and its report
// (service-report.pdf and .html beside the pictures).
void SaveServiceHistory(const QDir& folder)
{
    // The history database and anything written under HOME or XDG_DATA_HOME go into this temporary
    // folder, which is removed when the function returns. The old values are kept so they can be
    // put back at the end.
    QTemporaryDir data;
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", data.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.filePath("share").toLocal8Bit());
    // The rig is built only after both variables point at the temporary folder, so any path the
    // program takes from them lands there.
    TestRig rig;
    // The history file is placed in the temporary folder before any item runs, so each entry below
    // is stored there.
    rig.program.History().SetLocation(data.filePath("service-history.sqlite"));
    rig.program.History().SetTechnician("Dana Example");
    rig.Connect(0, "USB001");
    TFormAdjust& main = rig.program.FormAdjust();
    // Sets an edit box's text directly, with no key events.
    const auto type = [&](const char* edit, const char* text) { main.findChild<QLineEdit*>(edit)->setText(text); };
    // Each item is chosen and its button pressed, so the history gets several kinds of entries:
    // Bi-D input, market default, head ID, PF value, waste ink counter clear, an EEPROM write, two
    // prints and a status read.
    Choose(main, "Bi-D adjustment");
    Press(main, "BidPrintShowInputBtn");
    type("BidVSD1BkInputEdit", "2");
    type("BidVSD2CLInputEdit", "-3");
    Press(main, "BidInputOKBtn");
    Choose(main, "Market setting");
    Press(main, "DefaultSetOKBtn");
    Choose(main, "Head ID");
    type("HeadIDInputEdit", "000000000AAAAAAAAAAAAA01V");
    Press(main, "HeadIDInputOKBtn");
    Choose(main, "PF adjustment");
    type("PFAdjustDataEdit", "4");
    Press(main, "PFAdjustInputBtn");
    Choose(main, "Waste Ink Pad counter");
    Press(main, "ProCounterClearBtn");
    Choose(main, "EEPROM data");
    type("EepromInputAddrEdit", "B0");
    type("EepromInputDataEdit", "5C");
    Press(main, "EepromInputOKBtn");
    Choose(main, "Nozzle check pattern print");
    Press(main, "NozzleCheckPatternPrintBtn");
    Choose(main, "A4 normal paper print");
    Press(main, "A4PrintBtn");
    Press(main, "GetStatusBtn");
    Choose(main, "Service history");
    Save(main, folder, "main-service-history");

    ServiceHistory& history = rig.program.History();
    // Flushing first makes sure what the history still holds reaches the store before the store is
    // read.
    history.Flush();
    HistoryStore& store = history.Store();
    // When there is no current repair, id 0 is used and the report is still attempted; the printer
    // id below falls back in the same way.
    const qint64 repair = history.CurrentRepair().value_or(0);
    const RepairSummary summary(store.Snapshot(repair), store.Changes(repair));
    const qint64 printer = history.CurrentPrinter().value_or(0);
    std::vector<HistoryStore::Repair> repairs = store.Repairs(printer);
    // The report's repair is the first one the store lists for this printer, or a default Repair
    // when the list is empty. The printer name is left empty.
    RepairReport::Facts facts{.printer = store.Printer(printer).value_or(HistoryStore::PrinterKey{}),
                              .printerName = {},
                              .repair = repairs.empty() ? HistoryStore::Repair{} : repairs.front(),
                              .inkLevels = history.InkLevels()};
    const QString pdf = folder.filePath("service-report.pdf");
    // Only a successful save is listed; a failed save prints nothing.
    if (RepairReport(facts, summary).Save(pdf))
        std::printf("%s\n", qPrintable(pdf));
    // Queued rendering finishes while HOME still points at the temporary folder.
    RenderQueue::WaitForIdle();
    qputenv("HOME", home);
    // qgetenv gives an empty array both for an unset variable and for an empty one, so either case
    // ends with XDG_DATA_HOME removed.
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
}

QImage ToImage(const RgbImage& picture)
{
    // Each row is copied on its own because QImage pads every scan line to a multiple of four
    // bytes, so the rows cannot be copied in one block unless the source is padded the same way.
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB888);
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(image.scanLine(y), picture.Row(y), picture.RowBytes());
    return image;
}

// The first Bi-D pattern of a sheet as a loupe shows it: three bars of the
// Black and of the Color block of each trial, magnified, with the trial's
// "data =" values and how far the lower half of its bars stands off.
void SaveBidLoupe(const PrintedPage& page, const QDir& folder, const QString& name, const QString& title)
{
    // Nothing is written unless the sheet's first Bi-D pattern has exactly three trials, because
    // the layout below has one row per trial.
    const std::vector<SheetReading::BidPattern> patterns = SheetReading::ReadBidSheet(page);
    if (patterns.empty() || patterns.front().trials.size() != 3)
        return;
    // Heights of the first three texts that hold exactly two data values, in page order; each
    // trial's bars are looked at just below its line.
    std::vector<std::int64_t> dataLines;
    for (const PrintedText& text : page.Texts()) {
        if (SheetReading::DataValues(text.text).size() == 2 && dataLines.size() < 3)
            dataLines.push_back(text.at.y);
    }
    // The loupe samples at 1440 dots to the inch across and at 360 down; the same two numbers size
    // the views.
    constexpr int across = 1440;
    constexpr int down = 360;
    constexpr std::int64_t pitch = POSITION_UNITS_PER_INCH / 9;
    // The Black and Color views start 10/9 and 38/9 inch in, each moved three and a half pitches
    // further, and each spans three pitches from there.
    constexpr std::int64_t blackLeft = POSITION_UNITS_PER_INCH * 10 / 9 + pitch * 7 / 2;
    constexpr std::int64_t colourLeft = POSITION_UNITS_PER_INCH * 38 / 9 + pitch * 7 / 2;
    // View height: 96 lines at 1/180 inch plus 1/40 inch.
    constexpr std::int64_t block = 96 * POSITION_UNITS_PER_INCH / 180 + POSITION_UNITS_PER_INCH / 40;
    constexpr int margin = 12;
    constexpr int caption = 40;
    // For example, three ninths of an inch at 1440 dpi give 480 pixels across, and 96/180 + 1/40
    // inch at 360 dpi give 192 + 9 = 201 pixels down, up to integer rounding.
    const int viewWidth = static_cast<int>(3 * pitch * across / POSITION_UNITS_PER_INCH);
    const int viewHeight = static_cast<int>(block * down / POSITION_UNITS_PER_INCH);
    // A 34-pixel title strip, then three rows of caption, view and margin; with the numbers above
    // the sheet is 36 + 960 = 996 wide and 34 + 3 × (40 + 201 + 12) = 793 high.
    QImage sheet(margin * 3 + viewWidth * 2, 34 + 3 * (caption + viewHeight + margin), QImage::Format_RGB888);
    sheet.fill(QColor(236, 238, 242));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(margin, 6, sheet.width() - 2 * margin, 22), Qt::AlignLeft | Qt::AlignVCenter, title);
    // An offset smaller in size than BID_STRAIGHT reads as straight. Otherwise its size is shown
    // rounded to whole 1/1440 inch, and its sign picks right or left.
    const auto offText = [](double offset) {
        if (std::abs(offset) < SheetReading::BID_STRAIGHT)
            return QString("straight");
        return QString("lower half %1/1440 in %2").arg(std::abs(offset), 0, 'f', 0).arg(offset > 0 ? "right" : "left");
    };
    for (std::size_t t = 0; t < 3; ++t) {
        const SheetReading::BidTrial& trial = patterns.front().trials[t];
        // The bars begin one text line below the trial's data line.
        const std::int64_t top = dataLines[t] + StreamInterpreter::LINE_SPACING;
        const int y = 34 + static_cast<int>(t) * (caption + viewHeight + margin);
        const std::pair<std::int64_t, const char*> views[] = {{blackLeft, "Black"}, {colourLeft, "Color"}};
        for (std::size_t v = 0; v < 2; ++v) {
            // Each loupe covers the block's height and three pitches across, starting at the
            // view's left edge.
            const SheetLoupe loupe(page, top, top + block, views[v].first, views[v].first + 3 * pitch, across, down);
            const int x = margin + static_cast<int>(v) * (viewWidth + margin);
            const int value = v == 0 ? trial.black : trial.color;
            const double offset = v == 0 ? trial.blackOffset : trial.colorOffset;
            painter.drawText(QRect(x, y, viewWidth, caption), Qt::AlignLeft | Qt::AlignVCenter,
                             QString("%1  data = %2\n%3").arg(views[v].second).arg(value).arg(offText(offset)));
            // Only the top-left viewWidth × viewHeight of the loupe picture is drawn, so each view
            // keeps the size the sheet was laid out for.
            painter.drawImage(QPoint(x, y + caption), ToImage(loupe.Picture()), QRect(0, 0, viewWidth, viewHeight));
        }
    }
    painter.end();
    const QString path = folder.filePath(name + ".png");
    if (!sheet.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// [Adjust] of the head angular item; while its box waits, the lever on the
// printer's front panel moved that many notches right (left when negative).
void TurnLever(TestRig& rig, VirtualPrinterWindow& printerWindow, TFormAdjust& form, int notches)
{
    // The handler acts only on the box whose text holds that phrase, so other boxes shown in the
    // meantime are left alone. With zero notches, no button is clicked.
    rig.dialogs.OnShow([&](const DialogRequest& request) {
        if (request.text.find("After you completed adjustment") == std::string::npos)
            return;
        printerWindow.Refresh();
        auto* lever =
            printerWindow.findChild<QPushButton*>(notches > 0 ? "HeadAngleLeverRightBtn" : "HeadAngleLeverLeftBtn");
        for (int i = 0; i < std::abs(notches); ++i)
            lever->click();
    });
    Choose(form, "Head angular adjustment");
    Press(form, "HeadAngularCRMoveBtn");
    // An empty handler removes the one set above, so later boxes are not caught by it.
    rig.dialogs.OnShow({});
}

// The head squared by its window, first, as after a head replacement: its
// slant moves every stroke the other sheets are read by.
void SquareHead(TestRig& rig, VirtualPrinterWindow& printerWindow, TFormAdjust& form)
{
    Choose(form, "Head angular adjustment");
    Press(form, "HeadAngularPrintBtn");
    // The tray's last sheet is read; when it cannot be read, the lever is left as it is. The lever
    // turns against the lean, one notch per four units rounded half away from zero: a lean of 10
    // gives lround(2.5) = 3, so three notches left.
    if (const auto read = SheetReading::ReadHeadAngleSheet(rig.printer.Printer().Tray().Last()))
        TurnLever(rig, printerWindow, form, static_cast<int>(-std::lround(read->lean / 4.0)));
}

// A part of a sheet as the output tray's loupe draws it (the renderer's own
// region, at dpi dots to the inch), under a title of one or two lines.
void SaveSheetView(const PrintedPage& page, PagePoint origin, PagePoint size, int dpi, const QDir& folder,
                   const QString& name, const QString& title)
{
    // Only the requested region is rendered, at the requested resolution.
    const QImage view = ToImage(PageRenderer(dpi).RenderRegion(page, origin, size));
    constexpr int margin = 12;
    constexpr int caption = 44;
    // The sheet is at least 760 pixels wide plus margins, so a two-line title fits even over a
    // narrow view; a 240-pixel view still gives a sheet 784 wide.
    QImage sheet(std::max(view.width(), 760) + 2 * margin, view.height() + caption + 2 * margin, QImage::Format_RGB888);
    sheet.fill(QColor(236, 238, 242));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(margin, 4, sheet.width() - 2 * margin, caption), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawImage(QPoint(margin, margin + caption), view);
    painter.end();
    const QString path = folder.filePath(name + ".png");
    if (!sheet.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    // With no platform set, Qt's offscreen platform is used so the run needs no screen; a value
    // that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? argv[1] : "screenshots");
    QDir().mkpath(folder.path());
    // The service history pictures come first, with their own rig and temporary HOME, before the
    // main rig exists.
    SaveServiceHistory(folder);

    TestRig rig;
    rig.program.Start();
    TFormBoot& boot = rig.program.FormBoot();
    Save(boot, folder, "connection-empty");
    // Index 1 in both lists, so the second picture shows a model and an interface chosen.
    boot.findChild<QComboBox*>("ModelNameCombo")->setCurrentIndex(1);
    boot.findChild<QComboBox*>("InterfaceCombo")->setCurrentIndex(1);
    Save(boot, folder, "connection-chosen");
    Save(rig.program.AboutBox(), folder, "about");

    // The printer is a 4100, so the connection asks first; the pictures
    // go on as the 4200 chosen.
    rig.dialogs.OnShow([&](const DialogRequest& request) {
        // Each box shown while connecting is built as a real Qt box and saved as it looks; the
        // unique_ptr deletes it when the handler returns.
        const std::unique_ptr<QMessageBox> box = QtDialogService::Box(request, nullptr);
        box->show();
        Save(*box, folder, "connection-model-mismatch");
    });
    // The queued Cancel is the answer the program receives for that box.
    rig.dialogs.QueueAnswer(DialogAnswer::Cancel);
    boot.findChild<QPushButton*>("PortSelectOKBtn")->click();
    // Clears the handler so later boxes are not saved under this name.
    rig.dialogs.OnShow({});
    TFormAdjust& main = rig.program.FormAdjust();
    Save(main, folder, "main-ready");
    Choose(main, "Market setting");
    Save(main, folder, "main-market-setting");
    main.findChild<QPushButton*>("DestCheckBtn")->click();
    Save(main, folder, "main-market-check");
    Choose(main, "EEPROM data");
    Save(main, folder, "main-eeprom-data");
    main.findChild<QLineEdit*>("EepromCheckBeginEdit")->setText("00");
    main.findChild<QLineEdit*>("EepromCheckEndEdit")->setText("FF");
    // Reads the whole range from 00 to FF before the picture.
    main.findChild<QPushButton*>("EepromCheckOKBtn")->click();
    Save(main, folder, "main-eeprom-read");

    // The carriage and Bi-D items, as a technician meets them.
    main.DisableTimerTimer();
    Choose(main, "Head angular adjustment");
    Save(main, folder, "main-head-angular");
    Choose(main, "PG adjustment");
    // Each panel or button clicked directly is followed by the timer's handler, as Press would do.
    main.findChild<QAbstractButton*>("PGAdjustMoveMainLeftPosPnl")->click();
    main.DisableTimerTimer();
    Save(main, folder, "main-pg");
    main.findChild<QAbstractButton*>("PGAdjustEndPnl")->click();
    main.DisableTimerTimer();
    Choose(main, "Bi-D adjustment");
    Save(main, folder, "main-bid-print");
    main.findChild<QPushButton*>("BidPrintShowInputBtn")->click();
    main.DisableTimerTimer();
    main.findChild<QLineEdit*>("BidVSD1BkInputEdit")->setText("5");
    Save(main, folder, "main-bid-input");
    main.findChild<QPushButton*>("BidInputOKBtn")->click();
    main.DisableTimerTimer();
    Save(main, folder, "main-bid-written");
    // The EEPROM copy keeps its backup under HOME; keep it out of the user's.
    QTemporaryDir home;
    // From here on, the program's EEPROM backup is written under the temporary folder, which lives
    // until the end of main.
    qputenv("HOME", home.path().toLocal8Bit());
    rig.Settle();
    Choose(main, "EEPROM data copy");
    Save(main, folder, "main-eeprom-data-copy");
    main.findChild<QAbstractButton*>("EepDataCopyBackUpStartPnl")->click();
    rig.Settle();
    Save(main, folder, "main-eeprom-copy-usb");
    {
        // A second rig, connected on LPT1:, shows the backup and the restore ending. It lives only
        // in this block, so its windows are gone before the main rig carries on.
        TestRig copyRig;
        copyRig.Connect(0, "LPT1:");
        copyRig.Settle();
        TFormAdjust& copyMain = copyRig.program.FormAdjust();
        Choose(copyMain, "EEPROM data copy");
        copyMain.findChild<QAbstractButton*>("EepDataCopyBackUpStartPnl")->click();
        copyRig.Settle();
        Save(copyMain, folder, "main-eeprom-backup-done");
        copyMain.findChild<QAbstractButton*>("EepDataCopyLoadStartPnl")->click();
        copyRig.Settle();
        Save(copyMain, folder, "main-eeprom-restore-done");
    }
    Choose(main, "CR motor drive dispersion");
    Save(main, folder, "main-cr-dispersion");
    // All three replacement boxes are checked before measuring.
    for (const char* box : {"ReplaceMainBoardCheckBox", "ReplaceCRMainShaftCheckBox", "ReplaceCRSubShaftCheckBox"})
        main.findChild<QCheckBox*>(box)->setChecked(true);
    main.findChild<QPushButton*>("CRHeatProtectOffsetOKBtn")->click();
    rig.Settle();
    Save(main, folder, "main-cr-dispersion-measured");
    // The identity records and maintenance items, each after its button.
    main.DisableTimerTimer();
    // A fixed local time on the clock, so whatever the items stamp is the same on every run.
    rig.clock.SetLocalNow({2008, 3, 15, 14, 45, 50});
    Choose(main, "Head ID");
    main.findChild<QLineEdit*>("HeadIDInputEdit")->setText("000000000AAAAAAAAAAAAA01V");
    Press(main, "HeadIDInputOKBtn");
    Press(main, "HeadIDReadBtn");
    Save(main, folder, "main-head-id");
    Press(main, "HeadCheckPrintShowBtn");
    Press(main, "HeadCheckPrintBtn");
    Save(main, folder, "main-head-check-print");
    Choose(main, "USB ID");
    main.findChild<QLineEdit*>("USBIDInputEdit")->setText("AB12CD34EF");
    Press(main, "USBIDInputOKBtn");
    Press(main, "USBIDReadOutBtn");
    Save(main, folder, "main-usb-id");
    Choose(main, "IEEE1394 ID");
    main.findChild<QLineEdit*>("IEEE1394IDInputEdit")->setText("00000A123");
    Press(main, "IEEE1394IDInputOKBtn");
    Save(main, folder, "main-ieee1394-id-wrong");
    Choose(main, "Head cleaning");
    Press(main, "CleaningOKBtn");
    Save(main, folder, "main-head-cleaning");
    Choose(main, "Ink charge");
    Save(main, folder, "main-ink-charge");
    Choose(main, "Waste Ink Pad counter");
    Press(main, "ProCounterCheckBtn");
    Save(main, folder, "main-waste-ink-pad-counter");
    Choose(main, "Refurbishment for DOA");
    Save(main, folder, "main-doa");
    Choose(main, "Printer information");
    Save(main, folder, "main-printer-information");
    Press(main, "PrinterInfoReadOutOKBtn");
    Save(main, folder, "main-printer-information-read-out");

    // The printer is put into an error state, and a status read on the Adjustment tab shows how
    // the window reports it.
    rig.printer.Printer().SetState(PRINTER_STATE_ERROR, 4);
    main.AdjustmentTab()->setCurrentIndex(static_cast<int>(ItemGroup::Adjustment));
    main.GetStatusBtnClick();
    Save(main, folder, "main-paper-jam");

    // With the cable off, the window is handed RC_NO_RESPONSE directly instead of waiting on a
    // call that fails.
    rig.printer.Printer().SetCableConnected(false);
    main.HandleResultCode(RC_NO_RESPONSE);
    Save(main, folder, "main-link-lost");

    // The cable and ready state come back before the busy messages are shown; RC_OK is handed in
    // only after that picture is taken.
    rig.printer.Printer().SetCableConnected(true);
    rig.printer.Printer().SetState(PRINTER_STATE_READY);
    main.GetStatusBtnClick();
    main.PutStatusMessage(MSG_BUSY, "Printer is busy.");
    main.PutStatusMessage(MSG_LINE, "Please wait..");
    Save(main, folder, "main-busy");
    main.HandleResultCode(RC_OK);

    main.close();
    // The quit window is saved after the main window is closed.
    Save(rig.program.FormQuit(), folder, "quit");

    // Every instruction window, as its help button opens it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Instruction windows are found among the top-level widgets by class name. Each is shown,
        // laid out by processing events, saved under its object name and closed again.
        if (!widget->inherits("HowToForm"))
            continue;
        widget->show();
        QApplication::processEvents();
        Save(*widget, folder, "howto-" + widget->objectName());
        widget->close();
    }

    // The DOA refurbishment while the printer waits for its roll-paper
    // switch, and during the countdown after the power switch.
    {
        TestRig doaRig;
        doaRig.Connect();
        TFormAdjust& doaMain = doaRig.program.FormAdjust();
        VirtualPrinter& printer = doaRig.printer.Printer();
        bool waitSaved = false;
        bool countdownSaved = false;
        // The handler runs on each sleep of the virtual clock, so the pictures are taken from
        // inside the refurbishment while it waits. The wait picture is saved once, but the
        // roll-paper switch is pressed on each sleep during the exchange sequence, so the sequence
        // can go on.
        doaRig.clock.OnSleep([&](int) {
            if (printer.InExchangeSequence()) {
                if (!waitSaved)
                    Save(doaMain, folder, "main-doa-exchange-wait");
                waitSaved = true;
                printer.PressRollPaperSwitch();
            }
            // The countdown picture is taken once, on the first sleep with the power off and
            // exactly three lines in the status memo.
            if (!printer.PowerOn() && !countdownSaved && doaMain.StatusMemo()->Lines().size() == 3) {
                Save(doaMain, folder, "main-doa-countdown");
                countdownSaved = true;
            }
        });
        // Any box shown turns the printer's power off.
        doaRig.dialogs.OnShow([&](const DialogRequest&) { printer.SetPowerOn(false); });
        Choose(doaMain, "Refurbishment for DOA");
        doaMain.findChild<QPushButton*>("ExchangeSequence1Pnl")->click();
        Save(doaRig.program.FormQuit(), folder, "doa-quit");
    }

    // The virtual printer's window with sample sheets in its tray; the
    // pictures the printer saved of them go to the "sheets" folder.
    {
        TestRig sheetRig;
        VirtualPrinter& printer = sheetRig.printer.Printer();
        PagePictureWriter pictures(printer, folder.filePath("sheets"));
        VirtualPrinterWindow printerWindow(printer, &sheetRig.printer.Faults(), &pictures);
        sheetRig.Connect();
        // The patterns go straight to the program's raster writer, not through the window's items;
        // each FormFeed ends a sheet, so the tray holds three sheets.
        TPRaster& r = sheetRig.program.Records().raster;
        TestPatterns patterns(r);
        r.AddCaption("Beta pattern(BK-C-M/G-LC-LM/Y)");
        r.NewLines(1);
        patterns.PrintBetaPattern();
        patterns.PrintDotCheckPattern();
        patterns.PrintHeadAngularPattern();
        r.FormFeed();
        for (const BidDotType dotType : {DOT_VSD1, DOT_VSD2, DOT_VSD2D, DOT_VSD4})
            patterns.PrintBidCheckBlock(dotType);
        patterns.PrintHorizontalAlignment();
        patterns.PrintRetsukanzure();
        patterns.PrintUniDPattern();
        patterns.PrintInclinedCarriagePattern();
        r.FormFeed();
        sheetRig.program.Records().remoteComm.RemoteNozzleCheck();
        r.FormFeed();
        // Larger than the offscreen screen would place it, as on a desktop.
        printerWindow.resize(1100, 780);
        printerWindow.show();
        // The pictures are drawn off the user interface thread.
        RenderQueue::WaitForIdle();
        QApplication::processEvents();
        Save(printerWindow, folder, "virtual-printer");
        // The error state shows in the window's picture together with the zoomed tray.
        printer.SetState(PRINTER_STATE_ERROR, 4);
        OutputTrayView& tray = printerWindow.TrayView();
        tray.List()->setCurrentRow(1); // the adjustment patterns
        tray.SetZoom(300);
        printerWindow.Refresh();
        RenderQueue::WaitForIdle();
        QApplication::processEvents();
        Save(printerWindow, folder, "virtual-printer-jam-zoomed");

        // The loupe at 1440 dots to the inch where the first Bi-D check
        // block's reverse pass meets its forward pass.
        printer.SetState(PRINTER_STATE_READY);
        // The second sheet, which holds the Bi-D check blocks.
        const PrintedPage& adjustments = printer.Tray().Pages()[1];
        for (const PrintedBand& band : adjustments.Bands()) {
            // Only the first band whose direction is 3 is used; if there is none, the loupe stays
            // off.
            if (band.direction != 3)
                continue;
            tray.SetZoom(100);
            tray.SetLoupe(true);
            tray.SetLoupeResolution(1440);
            // Bars from the 48th line at 1/180 inch; a quarter inch into the row of bars.
            tray.LookAt({band.at.x + POSITION_UNITS_PER_INCH / 4, band.at.y + 48 * POSITION_UNITS_PER_INCH / 180});
            break;
        }
        printerWindow.resize(1200, 1000);
        printerWindow.Refresh();
        RenderQueue::WaitForIdle();
        QApplication::processEvents();
        Save(printerWindow, folder, "virtual-printer-loupe");
        // The same where the program places it on common screens: below the
        // program's windows on 1280 x 1024, beside them on 1920 x 1080.
        for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080)}) {
            // The window is placed around the two program windows' sizes on each screen rectangle.
            printerWindow.PlaceAround(QRect(QPoint(0, 0), screen),
                                      {sheetRig.program.FormAdjust().size(), sheetRig.program.FormBoot().size()});
            // Events, then rendering, then events again, so what the placement queued is drawn and
            // shown before the grab.
            QApplication::processEvents();
            RenderQueue::WaitForIdle();
            QApplication::processEvents();
            Save(printerWindow, folder,
                 QString("virtual-printer-loupe-%1x%2").arg(screen.width()).arg(screen.height()));
        }
    }
    // The trainer: a fresh printer from a fixed seed, its window with the
    // true values shown, and its Bi-D pattern of VSD1 through a loupe before
    // and after the values read off the sheet were entered (trainer/).
    {
        TestRig::Options options;
        // With this seed, the trainer's printer has the same mechanism on every run.
        options.mechanismSeed = TRAINER_SEED;
        TestRig trainerRig(options);
        VirtualPrinter& printer = trainerRig.printer.Printer();
        VirtualPrinterWindow printerWindow(printer, &trainerRig.printer.Faults());
        trainerRig.Connect();
        TFormAdjust& form = trainerRig.program.FormAdjust();
        QDir().mkpath(folder.filePath("trainer"));
        SquareHead(trainerRig, printerWindow, form);
        Choose(form, "Bi-D adjustment");
        // Only the VSD1 request stays checked, so the sheet holds one Bi-D pattern.
        for (const char* box : {"BidVSD2PrnRequestCheckBox", "BidVSD2DPrnRequestCheckBox", "BidVSD4PrnRequestCheckBox"})
            form.findChild<QCheckBox*>(box)->setChecked(false);
        Press(form, "BidPrintOKBtn");
        const QString seed = QString::number(TRAINER_SEED);
        SaveBidLoupe(printer.Tray().Last(), folder, "trainer/bid-before",
                     "Fresh printer (seed " + seed + "), VSD1 before the adjustment");
        // The program's own loupe at 1440 dots to the inch where the first
        // trial's Black bars meet their lower halves.
        for (const PrintedText& text : printer.Tray().Last().Texts()) {
            if (SheetReading::DataValues(text.text).size() != 2)
                continue;
            OutputTrayView& tray = printerWindow.TrayView();
            printerWindow.resize(1200, 1000);
            printerWindow.show();
            tray.List()->setCurrentRow(0);
            tray.SetZoom(100);
            tray.SetLoupe(true);
            tray.SetLoupeResolution(1440);
            tray.LookAt({POSITION_UNITS_PER_INCH * 3 / 2,
                         text.at.y + StreamInterpreter::LINE_SPACING + 48 * POSITION_UNITS_PER_INCH / 180});
            printerWindow.Refresh();
            RenderQueue::WaitForIdle();
            QApplication::processEvents();
            Save(printerWindow, folder, "trainer/loupe-before");
            tray.SetLoupe(false);
            break;
        }
        const SheetReading::BidPattern read = SheetReading::ReadBidSheet(printer.Tray().Last()).front();
        std::vector<std::pair<int, double>> black;
        std::vector<std::pair<int, double>> colour;
        // Each trial's entered value and measured offset go in pairs to ZeroCrossing, whose
        // results are typed as the VSD1 Black and Color values.
        for (const SheetReading::BidTrial& trial : read.trials) {
            black.emplace_back(trial.black, trial.blackOffset);
            colour.emplace_back(trial.color, trial.colorOffset);
        }
        Press(form, "BidPrintShowInputBtn");
        form.findChild<QLineEdit*>("BidVSD1BkInputEdit")->setText(QString::number(SheetReading::ZeroCrossing(black)));
        form.findChild<QLineEdit*>("BidVSD1CLInputEdit")->setText(QString::number(SheetReading::ZeroCrossing(colour)));
        Press(form, "BidInputOKBtn");
        // Switches back to the print panel and prints the same pattern again with the new values.
        Press(form, "BidInputShowPrintBtn");
        Press(form, "BidPrintOKBtn");
        SaveBidLoupe(printer.Tray().Last(), folder, "trainer/bid-after",
                     "The same printer after the values read off the sheet were entered: the middle trials straight");
        // With the true values shown, the window picture can be compared with the values read off
        // the sheet.
        printerWindow.findChild<QCheckBox*>("TrainerShowValuesCheckBox")->setChecked(true);
        printerWindow.resize(1100, 1000);
        printerWindow.show();
        printerWindow.Refresh();
        RenderQueue::WaitForIdle();
        QApplication::processEvents();
        Save(printerWindow, folder, "trainer/window");
    }
    // Every test pattern on a sheet of its own, as the printer saved it:
    // patterns/page-NNNN.png in the order listed on standard output.
    {
        TestRig patternRig;
        VirtualPrinter& printer = patternRig.printer.Printer();
        PagePictureWriter pictures(printer, folder.filePath("patterns"));
        patternRig.Connect();
        ProgramRecords& records = patternRig.program.Records();
        TPRaster& r = records.raster;
        TestPatterns testPatterns(r);
        // Each entry pairs the name printed in the listing with a call that prints the pattern;
        // the PF patterns draw on the rig's shared random source, and the two Bi-D adjust entries
        // take their own fixed arguments.
        const std::vector<std::pair<const char*, std::function<ResultCode()>>> patterns = {
            {"beta", [&] { return testPatterns.PrintBetaPattern(); }},
            {"dot check", [&] { return testPatterns.PrintDotCheckPattern(); }},
            {"head angular", [&] { return testPatterns.PrintHeadAngularPattern(); }},
            {"PF adjust", [&] { return testPatterns.PrintPFAdjustPattern(records.factory, patternRig.random); }},
            {"PF check", [&] { return testPatterns.PrintPFCheckPattern(patternRig.random); }},
            {"Bi-D adjust VSD1", [&] { return testPatterns.PrintBidAdjustPattern(records.factory, DOT_VSD1, 4, -3); }},
            {"Bi-D adjust VSD4", [&] { return testPatterns.PrintBidAdjustPattern(records.factory, DOT_VSD4, 0, 2); }},
            {"Bi-D check VSD2", [&] { return testPatterns.PrintBidCheckBlock(DOT_VSD2); }},
            {"horizontal alignment", [&] { return testPatterns.PrintHorizontalAlignment(); }},
            {"retsukanzure", [&] { return testPatterns.PrintRetsukanzure(); }},
            {"uni-d", [&] { return testPatterns.PrintUniDPattern(); }},
            {"inclined carriage", [&] { return testPatterns.PrintInclinedCarriagePattern(); }},
            {"PW band and marks",
             [&] {
                 ResultCode rc = testPatterns.PrintPwBand();
                 // PW marks for steps 1 to 17, stopping at the first failure.
                 for (int step = 1; rc == RC_OK && step <= 17; ++step)
                     rc = testPatterns.PrintPwMark(step, 0);
                 return rc;
             }},
            {"head check", [&] { return TPCheckPattern(r).PrintHeadCheck(); }},
            {"first dot (ends its own page)", [&] { return testPatterns.PrintFirstDotPattern(); }},
        };
        int page = 1;
        for (const auto& [name, print] : patterns) {
            ResultCode rc = print();
            // The head check and the entry whose name says it ends its own page feed their own
            // sheet, so no FormFeed follows them. A failed print skips the feed but still takes a
            // page number, marked FAILED in the listing.
            const bool ownFeed =
                std::string(name).find("ends its own page") != std::string::npos || std::string(name) == "head check";
            if (rc == RC_OK && !ownFeed)
                rc = r.FormFeed();
            std::printf("patterns/page-%04d.png: %s%s\n", page++, name, rc == RC_OK ? "" : " (FAILED)");
        }
        // How many protocol errors the virtual printer counted over all these patterns.
        std::printf("protocol errors: %zu\n", printer.ProtocolErrorCount());
        RenderQueue::WaitForIdle();
    }
    // The check pattern, feed and margin, PW sensor and pixel shift items as
    // a technician meets them, and what each prints, as the printer saved it:
    // checks/page-NNNN.png in the order listed on standard output.
    {
        // The print files in a folder of their own, the program's working folder meanwhile.
        const PrintFilesFolder files;

        TestRig checkRig;
        VirtualPrinter& printer = checkRig.printer.Printer();
        PagePictureWriter pictures(printer, folder.filePath("checks"));
        checkRig.Connect();
        TFormAdjust& form = checkRig.program.FormAdjust();
        int page = 1;
        // A page is counted only when a label is given; buttons that only store a value pass null,
        // so the numbers stay in step with the saved sheets.
        const auto press = [&](const char* button, const char* printed) {
            form.findChild<QPushButton*>(button)->click();
            form.DisableTimerTimer();
            if (printed != nullptr)
                std::printf("checks/page-%04d.png: %s\n", page++, printed);
        };
        const auto type = [&](const char* edit, const char* text) { form.findChild<QLineEdit*>(edit)->setText(text); };
        form.DisableTimerTimer();
        Choose(form, "A3+ quality paper print");
        press("A3PCheckPrintBtn", "A3+ check page");
        Save(form, folder, "main-a3plus-check");
        Choose(form, "A4 normal paper print");
        press("A4PrintBtn", "A4 check page");
        Save(form, folder, "main-a4-check");
        Choose(form, "Nozzle check pattern print");
        press("NozzleCheckPatternPrintBtn", "nozzle check");
        Save(form, folder, "main-nozzle-check");

        Choose(form, "PF adjustment");
        press("PFAdjustPrintBtn", "PF adjustment pattern");
        type("PFAdjustDataEdit", "-2");
        press("PFAdjustInputBtn", nullptr);
        Save(form, folder, "main-pf");
        Choose(form, "First dot position adjustment");
        // The margin is typed first, and the step button is pressed before the pattern is printed.
        form.findChild<QLineEdit*>("LandMarginInputEdit")->setText("-40");
        press("SteptoRightBitBtn", nullptr);
        press("LandMarginPrintBtn", "first dot position pattern");
        Save(form, folder, "main-first-dot");
        Choose(form, "Cut position adjustment");
        press("CutPosAdjustPrintBtn", "cut position pattern");
        Save(form, folder, "main-cut-position");
        Choose(form, "PW sensor adjustment");
        type("PWSensorHMXUEdit", "24");
        type("PWSensorHMYDEdit", "-4");
        press("PWSensorPrintBtn", "PW sensor pattern");
        press("PWSensorInputBtn", nullptr);
        Save(form, folder, "main-pw-sensor");
        Choose(form, "Pixel shift adjustment");
        type("ColorShiftFInputEdit", "-2");
        type("ColorShiftBInputEdit", "3");
        press("ColorShiftPrintBtn", "pixel shift pattern");
        press("ColorShiftInputOKBtn", nullptr);
        Save(form, folder, "main-pixel-shift");
        // The same protocol check for the items run in this block.
        std::printf("protocol errors: %zu\n", printer.ProtocolErrors().size());
        RenderQueue::WaitForIdle();
    }
    // The trainer's other sheets on the same fresh printer, read by their
    // instruction windows: through the loupe before and after the values
    // read off them were entered (trainer/<sheet>-before.png, -after.png).
    // The head first, as after a head replacement: its slant moves every
    // stroke the other sheets are read by.
    {
        const PrintFilesFolder files;
        constexpr std::int64_t INCH = POSITION_UNITS_PER_INCH;
        TestRig::Options options;
        options.mechanismSeed = TRAINER_SEED;
        TestRig readingRig(options);
        VirtualPrinter& printer = readingRig.printer.Printer();
        VirtualPrinterWindow printerWindow(printer, &readingRig.printer.Faults());
        readingRig.Connect();
        TFormAdjust& form = readingRig.program.FormAdjust();
        const QString seed = QString::number(TRAINER_SEED);

        // Head angle: the left ends of the gray strokes at 1440 dots to the inch.
        const auto headView = [&](const char* name, const QString& when) {
            const PrintedPage& page = printer.Tray().Last();
            std::int64_t top = 0;
            for (const PrintedText& text : page.Texts()) {
                if (text.text.starts_with("Head Angular"))
                    top = text.at.y;
            }
            const auto read = SheetReading::ReadHeadAngleSheet(page);
            const double lean = read ? read->lean : 0.0;
            const double magenta = read ? read->magentaBelow : 0.0;
            SaveSheetView(page, {INCH * 11 / 10, top + INCH / 20}, {INCH / 3, INCH * 57 / 100}, 1440, folder, name,
                          QString("Head angular pattern, left ends of the gray strokes at 1440 dpi, %1:\n"
                                  "lower end %2 dots %3 over eight gray lines; light magenta %4 dots %5 the middle")
                              .arg(when)
                              .arg(std::abs(lean), 0, 'f', 0)
                              .arg(lean < 0 ? "left" : "right")
                              .arg(std::abs(magenta), 0, 'f', 0)
                              .arg(magenta < 0 ? "above" : "below"));
            return read ? static_cast<int>(-std::lround(lean / 4.0)) : 0;
        };
        Choose(form, "Head angular adjustment");
        Press(form, "HeadAngularPrintBtn");
        const int notches = headView("trainer/head-angle-before", "fresh printer (seed " + seed + ")");
        // Turns the lever by the count read from the first sheet, then prints again to show the
        // result.
        TurnLever(readingRig, printerWindow, form, notches);
        Choose(form, "Head angular adjustment");
        Press(form, "HeadAngularPrintBtn");
        headView("trainer/head-angle-after",
                 QString("after the lever was moved %1 notch%2 %3")
                     .arg(std::abs(notches))
                     .arg(std::abs(notches) == 1 ? "" : "es")
                     .arg(notches > 0 ? "right" : "left"));

        // PF: the A4 check page's PF block, whose joint shows the stored
        // value's feed, at 720 dots to the inch.
        const auto pfView = [&](const char* name, const QString& when) {
            const PrintedPage& page = printer.Tray().Last();
            std::int64_t top = 0;
            for (const PrintedText& text : page.Texts()) {
                if (text.text.find("PF Adjust") != std::string::npos)
                    top = text.at.y;
            }
            const auto steps = SheetReading::ReadPfSheet(page);
            // Empty when no PF step is read; otherwise the first step's joint decides the wording:
            // joined, below PF_LINE as white, else dark.
            const QString joint = steps.empty()               ? QString()
                : SheetReading::PfJoins(steps.front())        ? QString("no line at the joint")
                : steps.front().joint < SheetReading::PF_LINE ? QString("a white line at the joint")
                                                              : QString("a dark line at the joint");
            SaveSheetView(page, {INCH * 23 / 10, top + INCH * 3 / 10}, {INCH * 8 / 10, INCH * 2 / 5}, 720, folder, name,
                          QString("A4 check page, PF block at 720 dpi, %1:\n%2").arg(when, joint));
        };
        Choose(form, "A4 normal paper print");
        Press(form, "A4PrintBtn");
        pfView("trainer/pf-before", "before the adjustment");
        Choose(form, "PF adjustment");
        Press(form, "PFAdjustPrintBtn");
        // The last step whose block joins wins; when none joins, 0 is entered.
        int pf = 0;
        for (const SheetReading::PfStep& step : SheetReading::ReadPfSheet(printer.Tray().Last())) {
            if (SheetReading::PfJoins(step))
                pf = step.label;
        }
        form.findChild<QLineEdit*>("PFAdjustDataEdit")->setText(QString::number(pf));
        Press(form, "PFAdjustInputBtn");
        Choose(form, "A4 normal paper print");
        Press(form, "A4PrintBtn");
        pfView("trainer/pf-after", QString("after the block without a line, %1, was entered").arg(pf));

        // Cut position on roll paper: the marks and the cut at 360 dots to the inch.
        printer.SetRollPaper(true);
        const auto cutView = [&](const char* name, const QString& when) {
            const PrintedPage& page = printer.Tray().Last();
            std::int64_t top = 0;
            for (const PrintedText& text : page.Texts()) {
                if (text.text.find("Cut position") != std::string::npos)
                    top = text.at.y;
            }
            const auto cut = SheetReading::ReadCutSheet(page);
            SaveSheetView(
                page, {0, top}, {INCH * 3 / 2, INCH * 33 / 10}, 360, folder, name,
                QString("Cut position pattern at 360 dpi, %1:\ncut through mark %2, %3 of a mark below its middle")
                    .arg(when)
                    .arg(cut ? cut->mark : 0)
                    .arg(cut ? cut->below : 0.0, 0, 'f', 2));
            // An unreadable sheet returns 9, which ends the loops below as if the cut were through
            // mark 9.
            return cut ? cut->mark : 9;
        };
        Choose(form, "Cut position adjustment");
        const auto enterCut = [&](int entry) {
            // Entries 1 to 17 sit at list indexes 0 to 16.
            form.findChild<QComboBox*>("CutPosAdjustInputComboBox")->setCurrentIndex(entry - 1);
            Press(form, "CutPosAdjustInputBtn");
        };
        Press(form, "CutPosAdjustPrintBtn");
        cutView("trainer/cut-before", "before the adjustment");
        enterCut(9);
        int written = 9;
        Press(form, "CutPosAdjustPrintBtn");
        int mark = cutView("trainer/cut-between", "with 9 written");
        // At most three more prints, each moving the entry by how far the cut fell from mark 9 and
        // clamped to 1 to 17: with 9 written and the cut through mark 12, the next entry is 9 + 12
        // − 9 = 12.
        for (int prints = 0; mark != 9 && prints < 3; ++prints) {
            written = std::clamp(written + mark - 9, 1, 17);
            enterCut(written);
            Press(form, "CutPosAdjustPrintBtn");
            mark = cutView("trainer/cut-after", QString("after %1 was written").arg(written));
        }
        // The same on a cutter set 20 units off in the trainer: a cut
        // marks away from mark 9, brought back by the window's rule.
        {
            // A copy of the mechanism, with the cut offset set 20 above the value in force,
            // replaces the printer's mechanism with the given note.
            M far = printer.Mechanism();
            far.Set(M::CUT_OFFSET, printer.InForce()[M::CUT_OFFSET] + 20);
            printer.SetMechanism(far, "Cutter set 20 units off for the pictures.");
            Press(form, "CutPosAdjustPrintBtn");
            mark = cutView("trainer/cut-far-before", "cutter set 20 units (1/48 inch) off in the trainer");
            for (int prints = 0; mark != 9 && prints < 3; ++prints) {
                written = std::clamp(written + mark - 9, 1, 17);
                enterCut(written);
                Press(form, "CutPosAdjustPrintBtn");
                mark = cutView("trainer/cut-far-after", QString("after %1 was written").arg(written));
            }
        }
        // Roll paper goes off again before the PW sensor sheets.
        printer.SetRollPaper(false);

        // PW sensor: the sheet on its platen, and the left edge at 720 dots to the inch.
        const auto pwView = [&](const char* name, const QString& when) {
            const PrintedPage& page = printer.Tray().Last();
            const auto read = SheetReading::ReadPwSheet(page);
            // A missing reading shows as none.
            const auto text = [](std::optional<int> v) { return v ? QString::number(*v) : QString("none"); };
            const QString reading = QString("outermost marks read: Top %1, Bottom %2, Left %3, Right %4")
                                        .arg(text(read.top), text(read.bottom), text(read.left), text(read.right));
            // The rows labelled -6 to 2 at the left edge: the marks beyond it
            // are off the paper.
            SaveSheetView(page, {0, INCH * 16 / 10}, {INCH * 35 / 100, INCH * 2}, 720, folder, QString(name) + "-left",
                          QString("PW sensor pattern, left edge at 720 dpi, %1:\n%2").arg(when, reading));
            const QString path = folder.filePath(QString(name) + "-sheet.png");
            // The whole sheet as it lay on the platen is saved too; a failed save prints nothing.
            if (ToImage(PageRenderer().RenderOnPlaten(page)).save(path))
                std::printf("%s\n", qPrintable(path));
        };
        Choose(form, "PW sensor adjustment");
        Press(form, "PWSensorPrintBtn");
        pwView("trainer/pw-before", "before the adjustment");
        // The readings come from the first sheet before the check button is pressed.
        const SheetReading::PwReading read = SheetReading::ReadPwSheet(printer.Tray().Last());
        Press(form, "PWSensorCheckBtn");
        const struct {
            const char* edit;
            std::optional<int> value;
            int farEnd;
        } edges[] = {{"PWSensorHMYUEdit", read.top, 16},
                     {"PWSensorHMYDEdit", read.bottom, 16},
                     {"PWSensorHMXDEdit", read.left, 24},
                     {"PWSensorHMXUEdit", read.right, -8}};
        for (const auto& edge : edges) {
            auto* box = form.findChild<QLineEdit*>(edge.edit);
            // Each box gets its current number plus the reading; an edge with no reading adds its
            // far-end value instead, so a missing left reading adds 24.
            box->setText(QString::number(box->text().toInt() + edge.value.value_or(edge.farEnd)));
        }
        Press(form, "PWSensorInputBtn");
        Press(form, "PWSensorPrintBtn");
        pwView("trainer/pw-after", "after the readings were added to the stored values");
        // The mechanism's remaining residuals after all the trainer's adjustments, on one line.
        std::printf("trainer residuals after:");
        for (const int r : printer.Residuals())
            std::printf(" %d", r);
        std::printf("\n");
        RenderQueue::WaitForIdle();
    }
    return 0;
}
