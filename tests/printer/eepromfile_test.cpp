#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "printer/eepromfile.h"
#include "tempdir.h"

namespace {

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

TEST(EepromFileTest, KeepsAllBytesAcrossSaveAndLoad)
{
    TempDir dir;
    const EepromFile file(dir.File("sub/folder/printer.eep"));
    ASSERT_TRUE(file.Save(Pattern()));
    EXPECT_EQ(std::filesystem::file_size(file.Path()), 256u);
    EXPECT_EQ(file.Load(), Pattern());
    EXPECT_FALSE(std::filesystem::exists(file.Path() + ".tmp"));
}

// Anything but exactly 256 bytes is not an EEPROM image of ours.
TEST(EepromFileTest, RefusesMissingShortAndLongFiles)
{
    TempDir dir;
    EXPECT_FALSE(EepromFile(dir.File("none.eep")).Load());
    for (const std::size_t size : {0u, 255u, 257u}) {
        SCOPED_TRACE(size);
        WriteRaw(dir.File("odd.eep"), size);
        EXPECT_FALSE(EepromFile(dir.File("odd.eep")).Load());
    }
}

// A crash in the middle of a save leaves a torn temporary file behind; the
// image itself is still the previous whole one, and the next save succeeds.
TEST(EepromFileTest, TornTemporaryFileLeavesTheImageWhole)
{
    TempDir dir;
    const EepromFile file(dir.File("printer.eep"));
    ASSERT_TRUE(file.Save(Pattern()));
    WriteRaw(file.Path() + ".tmp", 100);
    EXPECT_EQ(file.Load(), Pattern());

    EepromFile::Image changed = Pattern();
    changed[0x49] = 0;
    ASSERT_TRUE(file.Save(changed));
    EXPECT_EQ(file.Load(), changed);
}

TEST(EepromFileTest, ReportsAFolderThatCannotBeWritten)
{
    TempDir dir;
    WriteRaw(dir.File("blocker"), 1);
    EXPECT_FALSE(EepromFile(dir.File("blocker/printer.eep")).Save(Pattern()));
}

} // namespace
