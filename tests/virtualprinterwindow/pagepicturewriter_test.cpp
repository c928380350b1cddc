#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tempdir.h"
#include "virtualclock.h"
#include "virtualprinter/pagerenderer.h"
#include "virtualprinter/virtualprinter.h"
#include "virtualprinterwindow/pagepicturewriter.h"
#include "virtualprinterwindow/renderqueue.h"
#include "virtualprinterwindow/virtualprinterwindow.h"

// Every ejected sheet is saved as a PNG file through Qt.
namespace {

namespace fs = std::filesystem;

// A black band over part of the sheet, a magenta one beside it, a form feed.
const std::vector<std::uint8_t> SHEET = {
    0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01, // init, graphics mode
    0x1B, 0x69, 0x00, 0x01, 0x02, 0x0A, 0x00, 0x02, 0x00, 0xED, 0xFF, // black raster block
    0x1B, 0x69, 0x01, 0x01, 0x02, 0x0A, 0x00, 0x02, 0x00, 0xED, 0xAA, // magenta raster block
    0x0C};

std::vector<std::string> Files(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PagePictureWriterTest : public testing::Test {
protected:
    // Sheets out and their pictures saved.
    void Eject(int sheets = 1)
    {
        for (int i = 0; i < sheets; ++i)
            printer.ReceiveData(SHEET);
        RenderQueue::WaitForIdle();
    }
    static QString Q(const std::string& path) { return QString::fromStdString(path); }

    TempDir dir;
    VirtualClock clock;
    VirtualPrinter printer{clock, MODEL_LINE_4100};
};

// The file holds the sheet's picture on its platen pixel for pixel, at its
// resolution.
TEST_F(PagePictureWriterTest, AnEjectedSheetLandsAsAPngQtReadsBack)
{
    PagePictureWriter pictures(printer, Q(dir.File("output")));
    Eject();
    const QString path = pictures.PathOf(printer.Tray().Last());
    EXPECT_EQ(path, Q(dir.File("output/page-0001.png")));
    EXPECT_TRUE(pictures.LastError().isEmpty());

    const RgbImage expected = PageRenderer().RenderOnPlaten(printer.Tray().Last());
    QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    ASSERT_EQ(saved.size(), QSize(expected.Width(), expected.Height()));
    saved = saved.convertToFormat(QImage::Format_RGB888);
    int differing = 0;
    bool inked = false;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const RgbColor want = expected.At(x, y);
            const QColor got = saved.pixelColor(x, y);
            differing += (got.red() != want.r || got.green() != want.g || got.blue() != want.b) ? 1 : 0;
            inked = inked || !(want == RgbColor{});
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(inked) << "the sheet should show its bands";
    EXPECT_EQ(qRound(saved.dotsPerMeterX() * 0.0254), PageRenderer::DEFAULT_DOTS_PER_INCH);
}

// Pictures are numbered on in the folder: after those of an earlier run
// (names that only look alike do not count), a new folder from 1; nothing
// but the pictures is left behind.
TEST_F(PagePictureWriterTest, NumbersGoOnAfterThePicturesThere)
{
    struct Row {
        const char* name;
        std::vector<std::string> before;
        int sheets;
        std::vector<std::string> after;
        std::string newest;
    };
    const Row rows[] = {
        {"new folder", {}, 3, {"page-0001.png", "page-0002.png", "page-0003.png"}, "page-0003.png"},
        {"earlier run",
         {"page-0007.png", "page-0100.txt", "page-12x.png", "notes.png"},
         1,
         {"notes.png", "page-0007.png", "page-0008.png", "page-0100.txt", "page-12x.png"},
         "page-0008.png"},
        {"gaps and long numbers",
         {"page-0002.png", "page-10000.png"},
         1,
         {"page-0002.png", "page-10000.png", "page-10001.png"},
         "page-10001.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path folder = dir.Path() / row.name / "output";
        fs::create_directories(folder);
        for (const std::string& name : row.before)
            std::ofstream(folder / name) << "x";
        if (row.before.empty())
            fs::remove(folder);
        PagePictureWriter pictures(printer, Q(folder.string()));
        Eject(row.sheets);
        EXPECT_EQ(Files(folder), row.after);
        EXPECT_EQ(pictures.PathOf(printer.Tray().Last()), Q((folder / row.newest).string()));
    }
}

// A folder that cannot be made loses the picture, not the sheet, and the
// printer's window says why.
TEST_F(PagePictureWriterTest, AFolderThatCannotBeMadeLosesOnlyThePicture)
{
    std::ofstream(dir.File("blocked")) << "a file, not a folder";
    PagePictureWriter pictures(printer, Q(dir.File("blocked/output")));
    VirtualPrinterWindow window(printer, nullptr, &pictures);
    Eject();
    EXPECT_EQ(printer.Tray().Count(), 1u);
    EXPECT_TRUE(pictures.PathOf(printer.Tray().Last()).isEmpty());
    EXPECT_FALSE(pictures.LastError().isEmpty());
    auto* folder = window.findChild<QLabel*>("OutputFolderLbl");
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->text().contains("could not be saved")) << folder->text().toStdString();
}

// A file that cannot be written in a folder that exists fails the same way
// and leaves no temporary file behind.
TEST_F(PagePictureWriterTest, AFailedSaveLeavesNothingBehind)
{
    QString error;
    fs::create_directories(dir.Path() / "page-0001.png"); // a folder where the file should go
    EXPECT_FALSE(PagePictureWriter::Save(QImage(4, 4, QImage::Format_RGB888), Q(dir.File("page-0001.png")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Files(dir.Path()), std::vector<std::string>({"page-0001.png"}));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "page-0001.png"));
}

// The writer stops listening when it goes; the printer prints on.
TEST_F(PagePictureWriterTest, APrinterOutlivingItsWriterPrintsOn)
{
    {
        PagePictureWriter pictures(printer, Q(dir.File("output")));
    }
    Eject();
    EXPECT_EQ(printer.Tray().Count(), 1u);
    EXPECT_FALSE(fs::exists(dir.File("output")));
}

} // namespace

namespace {

// At most MAX_WAITING pictures wait to be drawn: a sheet ejected while that
// many wait gets none and is counted; once they are saved the next sheet
// gets its picture, numbered on from theirs.
TEST_F(PagePictureWriterTest, SheetsEjectedWhileTooManyWaitGetNoPictureAndAreCounted)
{
    PagePictureWriter pictures(printer, Q(dir.File("output")));
    for (int i = 0; i < PagePictureWriter::MAX_WAITING + 3; ++i)
        printer.ReceiveData(SHEET);
    EXPECT_EQ(pictures.PicturesLetGo(), 3u);
    EXPECT_TRUE(pictures.PlannedPathOf(printer.Tray().Last()).isEmpty());
    EXPECT_FALSE(pictures.LastError().isEmpty());
    RenderQueue::WaitForIdle();
    EXPECT_EQ(Files(dir.File("output")).size(), static_cast<std::size_t>(PagePictureWriter::MAX_WAITING));
    Eject();
    EXPECT_EQ(pictures.PathOf(printer.Tray().Last()), Q(dir.File("output/page-0009.png")));
    EXPECT_EQ(pictures.PicturesLetGo(), 3u);
}

} // namespace
