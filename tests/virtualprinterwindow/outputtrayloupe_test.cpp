#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

#include "procedures/programrecords.h"
#include "tempdir.h"
#include "testrig.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinterwindow/loupeview.h"
#include "virtualprinterwindow/outputtrayview.h"
#include "virtualprinterwindow/pagecanvas.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/renderqueue.h"
#include "virtualprinterwindow/virtualprinterwindow.h"

// The output tray draws its pictures off the user interface thread, and its
// loupe shows a part of a sheet dot for dot.
namespace {

bool Inked(QRgb pixel)
{
    return pixel != qRgb(255, 255, 255);
}

bool Dark(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 100;
}

// Stretches of ink along row y of an image from x0 to x1.
int InkedStretches(const QImage& image, int y, int x0, int x1)
{
    int stretches = 0;
    bool inked = false;
    for (int x = x0; x < x1; ++x) {
        const bool here = Inked(image.pixel(x, y));
        stretches += here && !inked ? 1 : 0;
        inked = here;
    }
    return stretches;
}

class OutputTrayLoupeTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<VirtualPrinterWindow>(printer, nullptr, &pictures);
        rig.Connect();
    }

    template <typename T> T* Control(const QString& name)
    {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // Two black lines of 1/1440 inch dots two dots apart (one dot of paper
    // between them), a quarter inch long, 1 inch from the left and 2
    // inches from the top, through the program's job writer.
    void PrintFineLines()
    {
        TPRaster& r = rig.program.Records().raster;
        ASSERT_EQ(r.AddCaption("Fine lines"), RC_OK);
        ASSERT_EQ(r.NewLines(1), RC_OK);
        ASSERT_EQ(r.JobHeader(10, 1, DOT_VSD1, 1), RC_OK);
        ASSERT_EQ(r.MoveVertical(720 - 60), RC_OK); // the caption line took 1/6 inch
        ASSERT_EQ(r.MoveHorizontal(360), RC_OK);
        ASSERT_EQ(r.SetRasterResolution(0x40, 0x0B, 8, 2), RC_OK); // lines 1/360, dots 1/1440 inch
        ASSERT_EQ(r.RasterBlock(INK_BLACK, 1, 2, 1, 90), RC_OK);
        ASSERT_EQ(r.RepeatFill(90, 0xCC), RC_OK); // the first and third dot of four
        ASSERT_EQ(r.InitPrinter(), RC_OK);
        ASSERT_EQ(r.FormFeed(), RC_OK);
    }

    // Where the lines went on the sheet: the corner of their band.
    PagePoint LinesCorner()
    {
        const PrintedPage& page = printer.Tray().Last();
        EXPECT_EQ(page.Bands().size(), 1u);
        return page.Bands().empty() ? PagePoint{} : page.Bands().front().at;
    }

    static void Pictures() { RenderQueue::WaitForIdle(); }

    TestRig rig;
    VirtualPrinter& printer = rig.printer.Printer();
    TempDir output;
    PagePictureWriter pictures{printer, QString::fromStdString(output.Path().string())};
    std::unique_ptr<VirtualPrinterWindow> window;
};

// A sheet is listed the moment it comes out; its picture, thumbnail and
// file follow once drawn, off the user interface thread.
TEST_F(OutputTrayLoupeTest, ASheetIsListedAtOnceAndItsPictureFollows)
{
    PrintFineLines();
    OutputTrayView& tray = window->TrayView();
    ASSERT_EQ(tray.List()->count(), 1);
    EXPECT_EQ(tray.ShownSheet(), 0);
    EXPECT_TRUE(tray.ShownImage().isNull());
    EXPECT_GT(RenderQueue::Instance().Pending(), 0u);
    EXPECT_TRUE(Control<QLabel>("SheetInfoLbl")->text().contains("drawing"))
        << Control<QLabel>("SheetInfoLbl")->text().toStdString();
    const QString file = QString::fromStdString((output.Path() / "page-0001.png").string());
    EXPECT_TRUE(pictures.PathOf(printer.Tray().Last()).isEmpty());

    Pictures();
    EXPECT_EQ(RenderQueue::Instance().Pending(), 0u);
    EXPECT_EQ(tray.ShownImage().size(), QSize(827, 1170));
    EXPECT_FALSE(tray.List()->item(0)->icon().isNull());
    EXPECT_EQ(pictures.PathOf(printer.Tray().Last()), file);
    EXPECT_TRUE(Control<QLabel>("SheetInfoLbl")->text().endsWith(", saved as page-0001.png"))
        << Control<QLabel>("SheetInfoLbl")->text().toStdString();
    EXPECT_EQ(Control<QLabel>("SheetInfoLbl")->toolTip(), file);
    EXPECT_FALSE(Control<QLabel>("SheetInfoLbl")->text().contains("drawing"));
    EXPECT_FALSE(QImage(file).isNull());
}

// With the loupe on at 1440 to the inch, a click on the sheet shows the
// lines two dots apart as two, with paper between them, where the sheet's
// picture at 100 to the inch has one grey line.
TEST_F(OutputTrayLoupeTest, TheLoupeAt1440ShowsLinesThePictureRunsTogether)
{
    PrintFineLines();
    Pictures();
    OutputTrayView& tray = window->TrayView();
    tray.SetZoom(100);
    const PagePoint corner = LinesCorner();
    const int pictureX = static_cast<int>(corner.x / 144);
    const int pictureY = static_cast<int>(corner.y / 144) + 10;
    EXPECT_EQ(InkedStretches(tray.ShownImage(), pictureY, pictureX - 3, pictureX + 4), 1);

    Control<QToolButton>("LoupeBtn")->click();
    EXPECT_TRUE(tray.LoupeOn());
    auto* resolution = Control<QComboBox>("LoupeDpiCombo");
    resolution->setCurrentIndex(resolution->findData(1440));
    auto* canvas = Control<PageCanvas>("PageCanvas");
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(pictureX, pictureY));
    Pictures();

    const PagePoint origin = tray.LoupeOrigin();
    EXPECT_EQ(tray.LoupeSize(), (PagePoint{480 * 10, 300 * 10}));
    EXPECT_LE(origin.x, corner.x);
    EXPECT_GE(origin.x + 480 * 10, corner.x + 40);
    const QImage& loupe = tray.LoupeImage();
    ASSERT_EQ(loupe.size(), OutputTrayView::LOUPE_PIXELS);
    EXPECT_EQ(Control<LoupeView>("LoupeView")->Image().size(), loupe.size());
    const int x = static_cast<int>((corner.x - origin.x) / 10);
    const int y = static_cast<int>((corner.y - origin.y) / 10) + 40;
    EXPECT_TRUE(Dark(loupe.pixel(x, y)));
    EXPECT_EQ(loupe.pixel(x + 1, y), qRgb(255, 255, 255));
    EXPECT_TRUE(Dark(loupe.pixel(x + 2, y)));
    EXPECT_EQ(InkedStretches(loupe, y, 0, loupe.width()), 2);
    // The sheet shows where the loupe looks.
    const QRectF mark = canvas->Mark();
    EXPECT_NEAR(mark.x(), origin.x / 144.0, 1e-9);
    EXPECT_NEAR(mark.width(), 480 / 14.4, 1e-9);
    EXPECT_TRUE(Control<QLabel>("LoupeInfoLbl")->text().contains("1440"))
        << Control<QLabel>("LoupeInfoLbl")->text().toStdString();
}

// The resolution sets how much of the sheet the loupe takes in; at the
// sheet's edge it stops on the paper. Off, it leaves the sheet unmarked
// and a click picks nothing.
TEST_F(OutputTrayLoupeTest, TheResolutionSetsTheLoupesReach)
{
    PrintFineLines();
    Pictures();
    OutputTrayView& tray = window->TrayView();
    auto* canvas = Control<PageCanvas>("PageCanvas");
    tray.SetLoupe(true);
    tray.LookAt({0, 0});
    for (const int dpi : OutputTrayView::LOUPE_DOTS_PER_INCH) {
        SCOPED_TRACE(dpi);
        auto* resolution = Control<QComboBox>("LoupeDpiCombo");
        resolution->setCurrentIndex(resolution->findData(dpi));
        Pictures();
        EXPECT_EQ(tray.LoupeResolution(), dpi);
        EXPECT_EQ(tray.LoupeSize(), (PagePoint{480 * 14400 / dpi, 300 * 14400 / dpi}));
        EXPECT_EQ(tray.LoupeOrigin(), (PagePoint{0, 0}));
        EXPECT_EQ(tray.LoupeImage().size(), OutputTrayView::LOUPE_PIXELS);
        // The caption's first letter at the top left corner.
        EXPECT_GT(InkedStretches(tray.LoupeImage(), dpi / 10, 0, dpi / 5), 0);
    }
    tray.LookAt({100 * 14400, 100 * 14400});
    Pictures();
    const PagePoint sheet = PageRenderer::SheetSize(printer.Tray().Last());
    EXPECT_EQ(tray.LoupeOrigin(), (PagePoint{sheet.x - tray.LoupeSize().x, sheet.y - tray.LoupeSize().y}));

    Control<QToolButton>("LoupeBtn")->click();
    EXPECT_FALSE(tray.LoupeOn());
    EXPECT_TRUE(canvas->Mark().isEmpty());
    EXPECT_FALSE(Control<QWidget>("LoupePnl")->isVisibleTo(window.get()));
    const PagePoint before = tray.LoupeOrigin();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(tray.LoupeOrigin(), before);
}

// A drag on the sheet takes the loupe along; where it lets go, the loupe
// stays, drawn for that place.
TEST_F(OutputTrayLoupeTest, DraggingOnTheSheetMovesTheLoupe)
{
    PrintFineLines();
    Pictures();
    OutputTrayView& tray = window->TrayView();
    tray.SetZoom(200);
    Control<QToolButton>("LoupeBtn")->click();
    auto* resolution = Control<QComboBox>("LoupeDpiCombo");
    resolution->setCurrentIndex(resolution->findData(720));
    auto* canvas = Control<PageCanvas>("PageCanvas");
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(canvas, &event);
    };
    // Picture pixels are two screen pixels at 200 %, 144 sheet units each.
    const PagePoint half{tray.LoupeSize().x / 2, tray.LoupeSize().y / 2};
    mouse(QEvent::MouseButtonPress, {400, 600}, Qt::LeftButton);
    EXPECT_EQ(tray.LoupeOrigin(), (PagePoint{200 * 144 - half.x, 300 * 144 - half.y}));
    mouse(QEvent::MouseMove, {500, 700}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {600, 900}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {600, 900}, Qt::NoButton);
    const PagePoint last{300 * 144 - half.x, 450 * 144 - half.y};
    EXPECT_EQ(tray.LoupeOrigin(), last);
    Pictures();
    const QImage drawn = tray.LoupeImage();
    EXPECT_FALSE(drawn.isNull());
    // The picture is of the last place: the loupe drawn there afresh is the same.
    tray.LookAt({0, 0});
    Pictures();
    tray.LookAt({last.x + half.x, last.y + half.y});
    Pictures();
    EXPECT_EQ(tray.LoupeOrigin(), last);
    EXPECT_EQ(tray.LoupeImage(), drawn);
    // Moves without the button pressed pick nothing.
    mouse(QEvent::MouseMove, {100, 100}, Qt::NoButton);
    EXPECT_EQ(tray.LoupeOrigin(), last);
}

// Whatever happens to the sheets while they are drawn, what comes back
// lands where it belongs or nowhere: the tray emptied, sheets leaving a
// full tray, the window closed. Files are saved all the same.
TEST_F(OutputTrayLoupeTest, PicturesOfSheetsGoneMeanwhileAreDropped)
{
    OutputTrayView* tray = &window->TrayView();
    tray->SetLoupe(true);
    PrintFineLines();
    Control<QPushButton>("EmptyTrayBtn")->click();
    Pictures();
    EXPECT_EQ(tray->List()->count(), 0);
    EXPECT_TRUE(tray->ShownImage().isNull());
    EXPECT_TRUE(tray->LoupeImage().isNull());
    EXPECT_TRUE(std::filesystem::exists(output.Path() / "page-0001.png"));

    printer.Tray().SetLimits(1, OutputTray::MAX_BYTES);
    PrintFineLines();
    PrintFineLines();
    PrintFineLines();
    Pictures();
    ASSERT_EQ(tray->List()->count(), 1);
    EXPECT_EQ(tray->List()->item(0)->text(), "Sheet 3");
    EXPECT_FALSE(tray->ShownImage().isNull());
    EXPECT_FALSE(tray->LoupeImage().isNull());

    PrintFineLines();
    window.reset();
    Pictures();
    EXPECT_TRUE(std::filesystem::exists(output.Path() / "page-0005.png"));
}

// A writer that goes while its picture is drawn still leaves the file.
TEST_F(OutputTrayLoupeTest, AWriterGoneMeanwhileStillSavesThePicture)
{
    window.reset();
    TempDir folder;
    {
        PagePictureWriter writer(printer, QString::fromStdString(folder.File("gone")));
        PrintFineLines();
    }
    Pictures();
    EXPECT_FALSE(QImage(QString::fromStdString(folder.File("gone/page-0001.png"))).isNull());
}

} // namespace
