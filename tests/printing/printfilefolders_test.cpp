#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "printing/checkpattern.h"
#include "printing/printfilefolders.h"
#include "printingrig.h"
#include "tempdir.h"

// Where the program finds its print files: the working folder, then its own
// folder, then the share folder of an installed tree.
namespace {

// An installed tree in a scratch folder (usr/bin beside usr/share), with a
// working folder of its own made the current one.
class PrintFileFoldersTest : public ::testing::Test {
protected:
    PrintFileFoldersTest()
    {
        for (const std::filesystem::path& folder : {work, program, share})
            std::filesystem::create_directories(folder);
        std::filesystem::current_path(work);
    }
    ~PrintFileFoldersTest() override { std::filesystem::current_path(previous); }

    static void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path previous = std::filesystem::current_path();
    TempDir root;
    const std::filesystem::path work = root.Path() / "work";
    const std::filesystem::path program = root.Path() / "usr" / "bin";
    const std::filesystem::path share = root.Path() / "usr" / "share" / "pictava-adjust";
};

// The first folder holding the file wins; a folder of the file's name in
// the working folder is passed over.
TEST_F(PrintFileFoldersTest, FirstFolderHoldingTheFileWins)
{
    enum Where {
        None,
        Work,
        Program,
        Share
    };
    struct Row {
        const char* name;
        std::vector<Where> holders;
        Where expected;
        bool folderInWork = false;
    };
    const Row rows[] = {
        {"all three", {Work, Program, Share}, Work},
        {"working folder alone", {Work}, Work},
        {"beside the program and in share", {Program, Share}, Program},
        {"beside the program alone", {Program}, Program},
        {"in share alone (installed)", {Share}, Share},
        {"nowhere", {}, None},
        {"a folder of that name in the working folder", {Share}, Share, true},
    };
    const std::filesystem::path folderOf[] = {{}, work, program, share};
    const PrintFileFolders folders = PrintFileFolders::ForProgram(program);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "file-" + std::to_string(&row - rows) + ".prn";
        for (const Where holder : row.holders)
            Write(folderOf[holder] / name, {0x1B});
        if (row.folderInWork)
            std::filesystem::create_directory(work / name);
        const std::optional<std::filesystem::path> found = folders.Find(name);
        if (row.expected == None) {
            EXPECT_FALSE(found.has_value()) << *found;
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(std::filesystem::equivalent(*found, folderOf[row.expected] / name)) << *found;
    }
}

// The working folder is the current one at the time of the look-up, as a
// relative name: the program never pins it at start.
TEST_F(PrintFileFoldersTest, WorkingFolderIsTheCurrentOne)
{
    Write(work / "clip.prn", {0x1B});
    const PrintFileFolders folders;
    EXPECT_EQ(folders.Find("clip.prn"), std::filesystem::path("clip.prn"));
    std::filesystem::current_path(program);
    EXPECT_FALSE(folders.Find("clip.prn").has_value());
}

// A program unpacked anywhere sends the print file from its share folder;
// one no folder holds is "Cannot file open." and nothing goes out.
TEST_F(PrintFileFoldersTest, UnpackedProgramSendsTheFileFromItsShareFolder)
{
    const std::vector<std::uint8_t> bytes = {0x1B, 0x40, 0x0D, 0x0A, 0x0C};
    Write(share / "clip.prn", bytes);
    PrintingRig rig;
    TPCheckPattern check(rig.raster, PrintFileFolders::ForProgram(program));
    EXPECT_EQ(check.PrintFile("clip.prn", [] {}), RC_OK);
    EXPECT_EQ(rig.Printer().ReceivedData(), bytes);

    rig.Printer().ClearReceivedData();
    rig.sends.sends.clear();
    EXPECT_EQ(check.PrintFile("cutpos.prn", [] {}), RC_FILE_OPEN_ERROR);
    EXPECT_TRUE(rig.sends.sends.empty());
}

} // namespace
