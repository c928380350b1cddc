#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tempdir.h"
#include "virtualprinter/eepromfile.h"

namespace {

namespace fs = std::filesystem;
using Outcome = EepromFile::LoadResult::Outcome;

EepromFile::Image Pattern()
{
    EepromFile::Image image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

void WriteRaw(const std::string& path, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, '\x5A');
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EepromFileTest, KeepsAllBytesAcrossSaveAndLoad)
{
    TempDir dir;
    const EepromFile file(dir.File("sub/folder/printer.eep"));
    std::string error;
    ASSERT_TRUE(file.Save(Pattern(), error)) << error;
    EXPECT_EQ(fs::file_size(file.Path()), 256u);
    const EepromFile::LoadResult loaded = file.Load();
    EXPECT_EQ(loaded.outcome, Outcome::Loaded);
    EXPECT_EQ(loaded.image, Pattern());
    EXPECT_FALSE(fs::exists(file.Path() + ".tmp"));
}

// Anything but exactly 256 readable bytes is not an EEPROM image of ours,
// and says why; no file at all is simply missing.
TEST(EepromFileTest, TellsMissingFromInvalidFiles)
{
    struct Row {
        const char* name;
        std::function<void(const std::string&)> make;
        Outcome outcome;
        const char* reasonHas;
    };
    const Row rows[] = {
        {"missing", [](const std::string&) {}, Outcome::Missing, ""},
        {"empty", [](const std::string& p) { WriteRaw(p, 0); }, Outcome::Invalid, "0 bytes"},
        {"one byte short", [](const std::string& p) { WriteRaw(p, 255); }, Outcome::Invalid, "255 bytes"},
        {"one byte long", [](const std::string& p) { WriteRaw(p, 257); }, Outcome::Invalid, "more than 256"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, Outcome::Invalid, "cannot be read"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        row.make(dir.File("printer.eep"));
        const EepromFile::LoadResult loaded = EepromFile(dir.File("printer.eep")).Load();
        EXPECT_EQ(loaded.outcome, row.outcome);
        EXPECT_NE(loaded.reason.find(row.reasonHas), std::string::npos) << loaded.reason;
    }
}

// A crash in the middle of a save leaves a torn temporary file behind; the
// image itself is still the previous whole one, and the next save succeeds.
TEST(EepromFileTest, TornTemporaryFileLeavesTheImageWhole)
{
    TempDir dir;
    const EepromFile file(dir.File("printer.eep"));
    std::string error;
    ASSERT_TRUE(file.Save(Pattern(), error));
    WriteRaw(file.Path() + ".tmp", 100);
    EXPECT_EQ(file.Load().image, Pattern());

    EepromFile::Image changed = Pattern();
    changed[0x49] = 0;
    ASSERT_TRUE(file.Save(changed, error));
    EXPECT_EQ(file.Load().image, changed);
}

// A folder path through a regular file cannot be written, whoever runs the
// test; the reason names what failed.
TEST(EepromFileTest, ReportsAFolderThatCannotBeWritten)
{
    TempDir dir;
    WriteRaw(dir.File("blocker"), 1);
    std::string error;
    EXPECT_FALSE(EepromFile(dir.File("blocker/printer.eep")).Save(Pattern(), error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

// A file set aside keeps its bytes under a name with the time; a second
// one in the same second does not overwrite the first.
TEST(EepromFileTest, SetAsideKeepsEveryOldFile)
{
    TempDir dir;
    const EepromFile file(dir.File("printer.eep"));
    std::string error;
    WriteRaw(file.Path(), 10);
    EXPECT_EQ(file.SetAside("20261212-190700", error), dir.File("printer.eep.bad-20261212-190700"));
    WriteRaw(file.Path(), 20);
    EXPECT_EQ(file.SetAside("20261212-190700", error), dir.File("printer.eep.bad-20261212-190700-2"));
    EXPECT_FALSE(fs::exists(file.Path()));
    EXPECT_EQ(Contents(dir.File("printer.eep.bad-20261212-190700")).size(), 10u);
    EXPECT_EQ(Contents(dir.File("printer.eep.bad-20261212-190700-2")).size(), 20u);

    EXPECT_TRUE(file.SetAside("20261212-190701", error).empty());
    EXPECT_FALSE(error.empty());
}

} // namespace
