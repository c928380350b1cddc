#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

#include "frame/formadjust.h"
#include "frame/formboot.h"
#include "frame/messagearea.h"
#include "procedures/programrecords.h"
#include "tempdir.h"
#include "testrig.h"
#include "virtualprinterwindow/frontpanel.h"
#include "virtualprinterwindow/linkfaultpanel.h"
#include "virtualprinterwindow/loupeview.h"
#include "virtualprinterwindow/outputtrayview.h"
#include "virtualprinterwindow/pagecanvas.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/renderqueue.h"
#include "virtualprinterwindow/virtualprinterwindow.h"

// The virtual printer's own window: its panel acts on the printer, its
// tray shows what was printed.
namespace {

bool Dark(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 100;
}

class VirtualPrinterWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<VirtualPrinterWindow>(printer, &rig.printer.Faults(), &pictures);
    }

    template <typename T> T* Control(const QString& name)
    {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    int ErrorShown() { return Control<QComboBox>("ErrorCombo")->currentData().toInt(); }

    // A sheet through the program's job writer: a caption and, when asked,
    // a black band one inch square whose corner is 1 inch from the left
    // and 2 inches from the top.
    void PrintSheet(const char* caption, bool band)
    {
        TPRaster& r = rig.program.Records().raster;
        ASSERT_EQ(r.AddCaption(caption), RC_OK);
        ASSERT_EQ(r.NewLines(1), RC_OK);
        if (band) {
            ASSERT_EQ(r.JobHeader(10, 1, DOT_VSD1, 1), RC_OK);
            ASSERT_EQ(r.MoveVertical(720 - 60), RC_OK); // the caption line took 1/6 inch
            ASSERT_EQ(r.MoveHorizontal(360), RC_OK);
            ASSERT_EQ(r.SetRasterResolution(0x68, 0x01, 2, 1), RC_OK);
            ASSERT_EQ(r.RasterBlock(INK_BLACK, 1, 2, 90, 180), RC_OK);
            ASSERT_EQ(r.RepeatFill(90 * 180, 0xFF), RC_OK);
            ASSERT_EQ(r.InitPrinter(), RC_OK);
        }
        ASSERT_EQ(r.FormFeed(), RC_OK);
    }

    // The pictures drawn off the user interface thread are in.
    static void Pictures() { RenderQueue::WaitForIdle(); }

    TestRig rig;
    VirtualPrinter& printer = rig.printer.Printer();
    TempDir output;
    PagePictureWriter pictures{printer, QString::fromStdString(output.Path().string())};
    std::unique_ptr<VirtualPrinterWindow> window;
};

// The wheel over a spin box or list box the pointer merely passes changes
// nothing; once the control has the focus it turns as usual.
TEST_F(VirtualPrinterWindowTest, TheWheelTurnsOnlyAFocusedControl)
{
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    auto* level = Control<QSpinBox>("InkBlackEdit");
    auto* marker = Control<QComboBox>("InkBlackMarkerCombo");
    const auto wheel = [](QWidget* control) {
        QWheelEvent event(QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &event);
    };
    const int before = level->value();
    wheel(level);
    wheel(marker);
    EXPECT_EQ(level->value(), before);
    EXPECT_EQ(marker->currentIndex(), 0);

    level->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(level->hasFocus());
    wheel(level);
    EXPECT_EQ(level->value(), before - 1);
}

// Enter presses the focused button, as Space does.
TEST_F(VirtualPrinterWindowTest, EnterPressesTheFocusedButton)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    auto* loupe = Control<QAbstractButton>("LoupeBtn");
    ASSERT_TRUE(loupe->isCheckable());
    const bool before = loupe->isChecked();
    loupe->setFocus();
    QTest::keyClick(loupe, Qt::Key_Return);
    EXPECT_NE(loupe->isChecked(), before);
    QTest::keyClick(loupe, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(loupe->isChecked(), before);
}

// Each panel control puts the printer into its state; the panel then shows
// the state the printer reports. Every row starts from a ready printer.
TEST_F(VirtualPrinterWindowTest, PanelControlsChangeThePrinter)
{
    struct Row {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"cable pulled", [&] { Control<QCheckBox>("CableCheckBox")->click(); },
         [&] {
             EXPECT_FALSE(printer.CableConnected());
             EXPECT_FALSE(printer.Reachable());
         }},
        {"power off", [&] { Control<QCheckBox>("PowerCheckBox")->click(); }, [&] { EXPECT_FALSE(printer.PowerOn()); }},
        {"power back on",
         [&] {
             Control<QCheckBox>("PowerCheckBox")->click();
             Control<QCheckBox>("PowerCheckBox")->click();
         },
         [&] {
             EXPECT_TRUE(printer.PowerOn());
             EXPECT_EQ(printer.State(), PRINTER_STATE_BUSY);
         }},
        {"paper out", [&] { Control<QCheckBox>("PaperCheckBox")->click(); },
         [&] {
             EXPECT_EQ(printer.State(), PRINTER_STATE_ERROR);
             EXPECT_EQ(printer.ErrorCode(), 6);
             EXPECT_EQ(ErrorShown(), 6);
         }},
        {"paper jam",
         [&] {
             QComboBox* error = Control<QComboBox>("ErrorCombo");
             error->setCurrentIndex(error->findData(4));
         },
         [&] {
             EXPECT_EQ(printer.State(), PRINTER_STATE_ERROR);
             EXPECT_EQ(printer.ErrorCode(), 4);
             EXPECT_TRUE(Control<QCheckBox>("PaperCheckBox")->isChecked());
         }},
        {"jam cleared",
         [&] {
             QComboBox* error = Control<QComboBox>("ErrorCombo");
             error->setCurrentIndex(error->findData(4));
             Control<QPushButton>("ClearErrorBtn")->click();
         },
         [&] {
             EXPECT_EQ(printer.State(), PRINTER_STATE_READY);
             EXPECT_EQ(ErrorShown(), -1);
         }},
        {"busy for 5 s",
         [&] {
             Control<QSpinBox>("BusySecondsEdit")->setValue(5);
             Control<QPushButton>("BusyBtn")->click();
         },
         [&] {
             EXPECT_EQ(printer.State(), PRINTER_STATE_BUSY);
             rig.clock.Advance(5000);
             EXPECT_EQ(printer.State(), PRINTER_STATE_READY);
         }},
        {"before initial ink charge", [&] { Control<QCheckBox>("BeforeInkChargeCheckBox")->click(); },
         [&] { EXPECT_EQ(printer.State(), PRINTER_STATE_BEFORE_INK_CHARGE); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        printer.SetCableConnected(true);
        printer.SetPowerOn(true);
        printer.SetState(PRINTER_STATE_READY);
        window->Refresh();
        row.act();
        row.check();
    }
}

// A printer before its initial ink charge stops a checked handler with a
// printer error, but it has no error to name: no "Fatal error.".
TEST_F(VirtualPrinterWindowTest, BeforeInkChargeACheckedHandlerNamesNoError)
{
    rig.Connect();
    rig.Settle();
    Control<QCheckBox>("BeforeInkChargeCheckBox")->click();
    TFormAdjust& main = rig.program.FormAdjust();
    main.PutStatusMessage(MSG_INFO, "Before.");
    const ResultCode rc = main.PutStatusMessage(MSG_BUSY_CHECKED, "Printing now...");
    ASSERT_EQ(rc, RC_PRINTER_ERROR);
    main.HandleResultCode(rc);
    EXPECT_EQ(main.StatusMemo()->Lines(), QStringList({"Before."}));
    EXPECT_TRUE(main.isEnabled());
}

// The roll-paper switch is what the exchange sequence waits for.
TEST_F(VirtualPrinterWindowTest, TheRollPaperSwitchEndsTheExchangeWait)
{
    rig.Connect();
    ASSERT_EQ(rig.program.Records().factory.FactoryExchangeSequence(), RC_OK);
    window->Refresh();
    EXPECT_TRUE(Control<QLabel>("PrinterStateLbl")->text().contains("roll paper switch"));
    for (int press = 0; press < VirtualPrinter::EXCHANGE_SWITCH_PRESSES; ++press) {
        EXPECT_TRUE(printer.InExchangeSequence());
        Control<QPushButton>("RollPaperSwitchBtn")->click();
    }
    EXPECT_FALSE(printer.InExchangeSequence());
    EXPECT_FALSE(Control<QLabel>("PrinterStateLbl")->text().contains("roll paper switch"));
}

// The panel follows changes the printer went through by other ways.
TEST_F(VirtualPrinterWindowTest, RefreshShowsWhatThePrinterReports)
{
    printer.SetState(PRINTER_STATE_ERROR, 4);
    window->Refresh();
    EXPECT_EQ(ErrorShown(), 4);
    EXPECT_TRUE(Control<QLabel>("PrinterStateLbl")->text().contains("Paper jam"));
    EXPECT_TRUE(Control<QPushButton>("ClearErrorBtn")->isEnabled());

    printer.SetPaperLoaded(false);
    printer.SetCableConnected(false);
    window->Refresh();
    EXPECT_FALSE(Control<QCheckBox>("PaperCheckBox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("CableCheckBox")->isChecked());
    EXPECT_TRUE(Control<QLabel>("PrinterStateLbl")->text().contains("cable pulled"));

    printer.SetInkLevel(PrinterStatusRecord::Yellow, 17);
    printer.SetInkTextWord(PrinterStatusRecord::Gray, 0x5745); // "EW"
    window->Refresh();
    EXPECT_EQ(Control<QSpinBox>("InkYellowEdit")->value(), 17);
    EXPECT_EQ(Control<QComboBox>("InkGrayMarkerCombo")->currentText(), "EW");
    EXPECT_FALSE(Control<QSpinBox>("InkGrayEdit")->isEnabled());
}

// Ink levels and marker words go into the status record as its two text
// bytes (low digit first), and Get Status reads them back.
TEST_F(VirtualPrinterWindowTest, InkControlsWriteTheStatusRecordText)
{
    Control<QSpinBox>("InkCyanEdit")->setValue(42);
    Control<QComboBox>("InkBlackMarkerCombo")->setCurrentIndex(1); // IC
    const PrinterStatusRecord status = printer.Status();
    EXPECT_EQ(status.bytes[16], 'A');
    EXPECT_EQ(status.bytes[17], '2');
    EXPECT_EQ(status.bytes[14], 'I');
    EXPECT_EQ(status.bytes[15], 'C');

    Control<QComboBox>("InkBlackMarkerCombo")->setCurrentIndex(0);
    Control<QSpinBox>("InkBlackEdit")->setValue(100);
    rig.Connect();
    rig.program.FormAdjust().GetStatusBtnClick();
    const QStringList lines = rig.program.FormAdjust().StatusMemo()->Lines();
    EXPECT_TRUE(lines.join("\n").contains("Black: 100%, Gray: 75%, Cyan: 42%")) << lines.join("\n").toStdString();
}

// Paper taken out on the panel is what the program then reports.
TEST_F(VirtualPrinterWindowTest, PaperOutOnThePanelReachesTheProgram)
{
    rig.Connect();
    Control<QCheckBox>("PaperCheckBox")->click();
    rig.program.FormAdjust().GetStatusBtnClick();
    EXPECT_EQ(rig.program.FormAdjust().StatusMemo()->Lines().value(0), "Paper out error.");
}

// A sheet printed through the job writer is on top of the tray and shown
// large, the band where it was printed, and saved as a picture Qt reads.
TEST_F(VirtualPrinterWindowTest, APrintedSheetIsTheNewestPicture)
{
    rig.Connect();
    PrintSheet("First sheet", false);
    PrintSheet("Second sheet", true);
    Pictures();

    OutputTrayView& tray = window->TrayView();
    ASSERT_EQ(tray.List()->count(), 2);
    EXPECT_EQ(tray.List()->item(0)->text(), "Sheet 2");
    EXPECT_EQ(tray.List()->currentRow(), 0);
    EXPECT_EQ(tray.ShownSheet(), 1);
    const QImage& shown = tray.ShownImage();
    ASSERT_EQ(shown.size(), QSize(827, 1170));
    EXPECT_TRUE(Dark(shown.pixel(150, 250)));
    EXPECT_FALSE(Dark(shown.pixel(150, 190)));
    EXPECT_EQ(shown.pixel(50, 250), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(400, 500), qRgb(255, 255, 255));
    // The caption's text on the first line.
    int inked = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < 17; ++y)
            inked += Dark(shown.pixel(x, y)) ? 1 : 0;
    }
    EXPECT_GT(inked, 50);

    const QString saved = QString::fromStdString((output.Path() / "page-0002.png").string());
    EXPECT_TRUE(Control<QLabel>("SheetInfoLbl")->text().endsWith(", saved as page-0002.png"));
    EXPECT_EQ(Control<QLabel>("SheetInfoLbl")->toolTip(), saved);
    const QImage file(saved);
    ASSERT_FALSE(file.isNull());
    // The file shows the sheet on its platen, a quarter inch beyond each edge.
    EXPECT_EQ(file.size(), shown.size() + QSize(50, 50));
    EXPECT_EQ(file.pixel(175, 275), shown.pixel(150, 250));
    EXPECT_EQ(file.pixel(5, 5), qRgb(0xA8, 0xA8, 0xA8));
    EXPECT_EQ(qRound(file.dotsPerMeterX() * 0.0254), 100);

    // The older sheet, chosen in the list, has no band.
    tray.List()->setCurrentRow(1);
    EXPECT_EQ(tray.ShownSheet(), 0);
    Pictures();
    EXPECT_EQ(tray.ShownImage().pixel(150, 250), qRgb(255, 255, 255));
}

// Sheets ejected before the window existed, or while nobody listened,
// appear at the next refresh; a tray emptied elsewhere empties the list.
TEST_F(VirtualPrinterWindowTest, RefreshCatchesUpWithTheTray)
{
    window.reset();
    rig.Connect();
    PrintSheet("Before the window", true);
    window = std::make_unique<VirtualPrinterWindow>(printer, &rig.printer.Faults(), &pictures);
    OutputTrayView& tray = window->TrayView();
    EXPECT_EQ(tray.List()->count(), 1);
    Pictures();
    EXPECT_TRUE(Dark(tray.ShownImage().pixel(150, 250)));

    printer.Tray().Clear();
    window->Refresh();
    EXPECT_EQ(tray.List()->count(), 0);
    EXPECT_EQ(tray.ShownSheet(), -1);

    PrintSheet("Again", false);
    EXPECT_EQ(tray.List()->count(), 1);
    Control<QPushButton>("EmptyTrayBtn")->click();
    EXPECT_TRUE(printer.Tray().Empty());
    EXPECT_EQ(tray.List()->count(), 0);
}

// Sheets that leave a full tray leave the list too; the newest is shown,
// numbers go on, and a sheet chosen in the list is the tray's sheet of that
// number. Pictures of the sheets that left stay saved.
TEST_F(VirtualPrinterWindowTest, TheListKeepsTheSheetsTheTrayKeeps)
{
    rig.Connect();
    printer.Tray().SetLimits(2, OutputTray::MAX_BYTES);
    PrintSheet("One", false);
    PrintSheet("Two", true);
    PrintSheet("Three", false);
    Pictures();
    OutputTrayView& tray = window->TrayView();
    ASSERT_EQ(tray.List()->count(), 2);
    EXPECT_EQ(tray.List()->item(0)->text(), "Sheet 3");
    EXPECT_EQ(tray.List()->item(1)->text(), "Sheet 2");
    EXPECT_EQ(tray.ShownSheet(), 1);
    EXPECT_TRUE(Control<QLabel>("SheetInfoLbl")->text().startsWith("Sheet 3 of 3"));
    tray.List()->setCurrentRow(1);
    EXPECT_EQ(tray.ShownSheet(), 0);
    Pictures();
    EXPECT_TRUE(Dark(tray.ShownImage().pixel(150, 250)));
    EXPECT_FALSE(QImage(QString::fromStdString((output.Path() / "page-0001.png").string())).isNull());

    // More sheets than the tray holds while no window looks.
    window.reset();
    PrintSheet("Four", false);
    PrintSheet("Five", true);
    PrintSheet("Six", false);
    window = std::make_unique<VirtualPrinterWindow>(printer, &rig.printer.Faults(), &pictures);
    OutputTrayView& later = window->TrayView();
    ASSERT_EQ(later.List()->count(), 2);
    EXPECT_EQ(later.List()->item(0)->text(), "Sheet 6");
    EXPECT_EQ(later.List()->item(1)->text(), "Sheet 5");
    EXPECT_EQ(later.ShownSheet(), 1);
}

// The window lets go of the printer when it closes for good.
TEST_F(VirtualPrinterWindowTest, APrinterOutlivingItsWindowPrintsOn)
{
    rig.Connect();
    window.reset();
    PrintSheet("Nobody watches", false);
    EXPECT_EQ(printer.Tray().Count(), 1u);
}

// Zoom goes by steps, stays within its limits, and the sheet grows with it.
TEST_F(VirtualPrinterWindowTest, ZoomScalesTheSheet)
{
    rig.Connect();
    PrintSheet("Zoom", true);
    Pictures();
    OutputTrayView& tray = window->TrayView();
    auto* canvas = window->findChild<PageCanvas*>("PageCanvas");
    ASSERT_NE(canvas, nullptr);
    tray.SetZoom(100);
    EXPECT_EQ(canvas->size(), QSize(827, 1170));
    Control<QAbstractButton>("ZoomInBtn")->click();
    EXPECT_EQ(tray.Zoom(), 150);
    EXPECT_EQ(Control<QSlider>("ZoomSlider")->value(), 150);
    EXPECT_EQ(canvas->width(), qRound(827 * 1.5));
    Control<QAbstractButton>("ZoomOutBtn")->click();
    Control<QAbstractButton>("ZoomOutBtn")->click();
    EXPECT_EQ(tray.Zoom(), 75);
    Control<QSlider>("ZoomSlider")->setValue(1000);
    EXPECT_EQ(tray.Zoom(), OutputTrayView::MAX_ZOOM);
    tray.SetZoom(1);
    EXPECT_EQ(tray.Zoom(), OutputTrayView::MIN_ZOOM);
    Control<QAbstractButton>("ZoomOutBtn")->click();
    EXPECT_EQ(tray.Zoom(), OutputTrayView::MIN_ZOOM);
}

// Every control can be found by name and read by a screen reader.
// A link fault set on the panel fails the program's next call of that kind
// with the chosen code and detail; the panel then says no fault is left.
TEST_F(VirtualPrinterWindowTest, LinkFaultsFromThePanelReachTheProgram)
{
    rig.Connect();
    rig.Settle();
    auto* operation = Control<QComboBox>("LinkFaultOperationCombo");
    operation->setCurrentIndex(operation->findText("D4ReadEeprom"));
    auto* code = Control<QComboBox>("LinkFaultCodeCombo");
    code->setCurrentIndex(code->findText("RC_PORT_IO_ERROR"));
    EXPECT_EQ(Control<QSpinBox>("LinkFaultDetailSpin")->value(), -82);
    Control<QPushButton>("LinkFaultNextBtn")->click();
    EXPECT_EQ(Control<QLabel>("LinkFaultStateLbl")->text(), "The next D4ReadEeprom fails with RC_PORT_IO_ERROR.");

    std::uint8_t value = 0;
    ASSERT_EQ(rig.program.Records().eeprom.EepromByteRead(0x49, value), RC_PORT_IO_ERROR);
    rig.program.FormAdjust().HandleResultCode(RC_PORT_IO_ERROR);
    EXPECT_EQ(rig.program.FormAdjust().StatusMemo()->Lines().value(0), "Communication error.");
    EXPECT_EQ(rig.program.Records().eeprom.EepromByteRead(0x49, value), RC_OK);
    window->Refresh();
    EXPECT_EQ(Control<QLabel>("LinkFaultStateLbl")->text(), "No link faults.");

    operation->setCurrentIndex(operation->findText("InquireStatus"));
    code->setCurrentIndex(code->findText("RC_NO_RESPONSE"));
    Control<QPushButton>("LinkFaultEveryBtn")->click();
    rig.program.FormAdjust().GetStatusBtnClick();
    EXPECT_EQ(rig.program.FormAdjust().StatusMemo()->Lines().value(0), "Communication error occurred.");
    Control<QPushButton>("LinkFaultClearBtn")->click();
    rig.program.FormAdjust().GetStatusBtnClick();
    EXPECT_EQ(rig.program.FormAdjust().StatusMemo()->Lines().value(0), "Printer is ready.");
}

TEST_F(VirtualPrinterWindowTest, EveryControlIsNamed)
{
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QComboBox*>(widget)
            && !qobject_cast<QAbstractSpinBox*>(widget) && !qobject_cast<QSlider*>(widget)
            && !qobject_cast<QListWidget*>(widget))
            continue;
        if (widget->objectName().startsWith("qt_"))
            continue;
        ++controls;
        EXPECT_FALSE(widget->objectName().isEmpty()) << widget->metaObject()->className();
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    }
    EXPECT_GE(controls, 30);
}

// Shown, it refreshes itself on a timer; hidden, it does not.
TEST_F(VirtualPrinterWindowTest, RefreshesWhileShown)
{
    window->show();
    EXPECT_TRUE(window->RefreshTimer().isActive());
    window->hide();
    EXPECT_FALSE(window->RefreshTimer().isActive());
}

// On common screens the window finds a place where neither it nor the
// program's main window (centred) hides the other, with the frames a
// window manager adds or without any; the connection window, centred as
// well, stays clear too. The minimum sizes are the window's own.
TEST_F(VirtualPrinterWindowTest, PlacedClearOfTheCentredProgramWindows)
{
    const QSize mainWindow(846, 464);
    const QSize connectionWindow = rig.program.FormBoot().size();
    ASSERT_EQ(rig.program.FormAdjust().size(), mainWindow);
    struct Row {
        QSize screen;
        bool beside;
    };
    const Row rows[] = {
        {{1280, 1024}, false}, {{1600, 1200}, false}, {{1920, 1080}, true}, {{1920, 1200}, true}, {{2560, 1440}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString("%1x%2").arg(row.screen.width()).arg(row.screen.height()).toStdString());
        const QRect screen(QPoint(0, 0), row.screen);
        window->PlaceAround(screen, {mainWindow, connectionWindow});
        const QRect placed = window->geometry();
        EXPECT_EQ(window->Beside(), row.beside);
        EXPECT_GE(placed.width(), window->minimumSizeHint().width());
        EXPECT_GE(placed.height(), window->minimumSizeHint().height());
        for (const QMargins frame : {QMargins(), VirtualPrinterWindow::FRAME_ALLOWANCE}) {
            const QRect printerFrame = placed.marginsAdded(frame);
            EXPECT_TRUE(screen.contains(printerFrame)) << printerFrame.x() << "," << printerFrame.y();
            for (const QSize size : {mainWindow, connectionWindow}) {
                QRect centred(QPoint(0, 0), size);
                centred.moveCenter(screen.center());
                EXPECT_FALSE(printerFrame.intersects(centred.marginsAdded(frame)))
                    << size.width() << "x" << size.height() << " at " << centred.x() << "," << centred.y();
            }
        }
    }
}

// With the loupe on, beside the program on a wide screen or below it on a
// 1280 x 1024 one, the window and its frame stay on the screen and clear of
// the program's windows, the sheet keeps a view to read it by, the loupe
// shows at least the middle of its picture (beside the program all of it),
// and the loupe's place reads on two whole lines. The loupe may go on
// before or after the window is placed.
TEST_F(VirtualPrinterWindowTest, WithTheLoupeOnEverythingFitsOnCommonScreens)
{
    rig.Connect();
    const QSize mainWindow = rig.program.FormAdjust().size();
    const QSize connectionWindow = rig.program.FormBoot().size();
    struct Row {
        QSize screen;
        bool loupeFirst;
    };
    const Row rows[] = {{{1280, 1024}, false}, {{1280, 1024}, true}, {{1920, 1080}, false}, {{1920, 1080}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(QString("%1x%2, loupe %3")
                         .arg(row.screen.width())
                         .arg(row.screen.height())
                         .arg(row.loupeFirst ? "first" : "last")
                         .toStdString());
        window = std::make_unique<VirtualPrinterWindow>(printer, &rig.printer.Faults(), &pictures);
        OutputTrayView& tray = window->TrayView();
        // A desktop's work area, a panel along its top.
        const QRect screen(QPoint(0, 24), row.screen - QSize(0, 24));
        if (row.loupeFirst)
            tray.SetLoupe(true);
        window->PlaceAround(screen, {mainWindow, connectionWindow});
        window->show();
        tray.SetLoupe(true);
        PrintSheet("Loupe", true);
        Pictures();
        // Laid out anew for what came in; the loupe follows its view.
        QApplication::processEvents();
        Pictures();

        const QRect placed = window->geometry();
        const QRect frame = placed.marginsAdded(VirtualPrinterWindow::FRAME_ALLOWANCE);
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        for (const QSize size : {mainWindow, connectionWindow}) {
            QRect centred(QPoint(0, 0), size);
            centred.moveCenter(screen.center());
            EXPECT_FALSE(frame.intersects(centred.marginsAdded(VirtualPrinterWindow::FRAME_ALLOWANCE)));
        }

        // Tall and narrow beside the program: a third of the height, half
        // the width, and the whole loupe below; wide and low below it: half
        // the height, a quarter of the width, and the loupe beside, as high
        // as the window allows.
        const QWidget* sheet = Control<QScrollArea>("PageScroll")->viewport();
        const QWidget* loupe = Control<LoupeView>("LoupeView");
        const int heightShare = window->Beside() ? 3 : 2;
        const int widthShare = window->Beside() ? 2 : 4;
        EXPECT_GE(sheet->height() * heightShare, placed.height()) << sheet->height() << " of " << placed.height();
        EXPECT_GE(sheet->width() * widthShare, placed.width()) << sheet->width() << " of " << placed.width();
        if (window->Beside()) {
            EXPECT_EQ(loupe->size(), OutputTrayView::LOUPE_PIXELS);
        } else {
            EXPECT_GE(loupe->width() * 3, OutputTrayView::LOUPE_PIXELS.width() * 2) << loupe->width();
            EXPECT_GE(loupe->height() * 3, OutputTrayView::LOUPE_PIXELS.height()) << loupe->height();
        }
        // It looks at no more than it shows, so the paper's edge it stops at stays in view.
        EXPECT_EQ(tray.LoupeImage().size(), loupe->size().boundedTo(OutputTrayView::LOUPE_PIXELS));
        EXPECT_TRUE(Control<QLabel>("SheetInfoLbl")->text().contains("saved as"));
        EXPECT_LT(Control<QLabel>("SheetInfoLbl")->height(),
                  2 * Control<QLabel>("SheetInfoLbl")->fontMetrics().height());

        const QLabel* place = Control<QLabel>("LoupeInfoLbl");
        const QStringList lines = place->text().split('\n');
        EXPECT_EQ(lines.size(), 2) << place->text().toStdString();
        const QFontMetrics metrics = place->fontMetrics();
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Each line whole on a line of its own: as wide as its longest,
        // as tall as two, with no room for a third.
        EXPECT_TRUE(place->isVisible());
        EXPECT_GE(place->contentsRect().width(), widest);
        EXPECT_GE(place->height(), 2 * metrics.height());
        const int needed =
            place->hasHeightForWidth() ? place->heightForWidth(place->width()) : place->sizeHint().height();
        EXPECT_LT(needed, 3 * metrics.lineSpacing());
    }
}

// A screen too small for any band still gets the window on it.
TEST_F(VirtualPrinterWindowTest, OnATinyScreenTheWindowStaysOnIt)
{
    const QRect screen(0, 0, 900, 600);
    window->PlaceAround(screen, {QSize(846, 464)});
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_LE(window->width(), 900);
}

} // namespace
