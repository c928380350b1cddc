#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/virtualclock.h"
#include "printer/pagerenderer.h"
#include "printer/virtualprinter.h"
#include "tempdir.h"

// The virtual printer keeps a picture of every sheet it ejects.
namespace {

namespace fs = std::filesystem;

// One small black band and a form feed.
const std::vector<std::uint8_t> kSheet = {0x1B, 0x40, 0x1B, 0x28, 0x47, 0x01, 0x00, 0x01, 0x1B, 0x69, 0x00,
                                          0x01, 0x02, 0x0A, 0x00, 0x02, 0x00, 0xED, 0xFF, 0x0C};

std::vector<std::string> Files(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PageOutputTest : public testing::Test {
protected:
    void Eject(int sheets = 1)
    {
        for (int i = 0; i < sheets; ++i)
            printer.ReceiveData(kSheet);
    }

    TempDir dir;
    VirtualClock clock;
    VirtualPrinter printer{clock, MODEL_LINE_4100};
};

// Without a folder nothing is written, and the tray still fills.
TEST_F(PageOutputTest, NoFolderNoPictures)
{
    Eject();
    EXPECT_TRUE(printer.OutputFolder().empty());
    EXPECT_TRUE(printer.LastPicturePath().empty());
    EXPECT_EQ(printer.Tray().Count(), 1u);
    EXPECT_TRUE(Files(dir.Path()).empty());
}

// Pictures are numbered in order in a folder made when needed.
TEST_F(PageOutputTest, EachSheetIsSavedUnderTheNextNumber)
{
    const fs::path folder = dir.Path() / "data" / "output";
    printer.SetOutputFolder(folder.string());
    Eject(3);
    EXPECT_EQ(Files(folder), std::vector<std::string>({"page-0001.png", "page-0002.png", "page-0003.png"}));
    EXPECT_EQ(printer.LastPicturePath(), (folder / "page-0003.png").string());
    std::ifstream file(printer.LastPicturePath(), std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Pictures of an earlier run stay and the new ones sort after them; files
// that only look alike do not count.
TEST_F(PageOutputTest, NumberingGoesOnAfterEarlierPictures)
{
    for (const char* name : {"page-0007.png", "page-0100.txt", "page-12x.png", "notes.png"})
        std::ofstream(dir.File(name)) << "x";
    printer.SetOutputFolder(dir.Path().string());
    Eject();
    EXPECT_EQ(printer.LastPicturePath(), dir.File("page-0008.png"));
    // Another folder starts its own count.
    TempDir other;
    printer.SetOutputFolder(other.Path().string());
    Eject();
    EXPECT_EQ(printer.LastPicturePath(), other.File("page-0001.png"));
}

// A folder that cannot be written loses the picture, not the sheet.
TEST_F(PageOutputTest, AnUnwritableFolderLosesOnlyThePicture)
{
    std::ofstream(dir.File("blocked")) << "a file, not a folder";
    printer.SetOutputFolder(dir.File("blocked"));
    int told = 0;
    printer.SetPageEjectedHandler([&](const PrintedPage&, const RgbImage&) { ++told; });
    Eject();
    EXPECT_TRUE(printer.LastPicturePath().empty());
    EXPECT_EQ(printer.Tray().Count(), 1u);
    EXPECT_EQ(told, 1);
}

// The handler hears of each sheet once, after it is in the tray, with the
// picture the renderer makes of it.
TEST_F(PageOutputTest, TheHandlerGetsEachSheetWithItsPicture)
{
    std::vector<std::size_t> trayCounts;
    printer.SetPageEjectedHandler([&](const PrintedPage& page, const RgbImage& picture) {
        trayCounts.push_back(printer.Tray().Count());
        EXPECT_EQ(&page, &printer.Tray().Last());
        EXPECT_EQ(picture.Bytes(), PageRenderer().Render(page).Bytes());
    });
    Eject(2);
    EXPECT_EQ(trayCounts, std::vector<std::size_t>({1, 2}));
    printer.SetPageEjectedHandler({});
    Eject();
    EXPECT_EQ(trayCounts.size(), 2u);
}

} // namespace
