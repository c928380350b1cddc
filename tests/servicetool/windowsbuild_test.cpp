// pictava-service on the maker's libraries, here the stand-ins built from the
// virtual printer: the Windows build with the libraries loaded into itself,
// under wine, for the bench's daily round of status, head ID, backup and
// restore; and the Linux build through the link host under wine.
// Skipped where it was not cross-built or wine cannot run it, unless
// PICTAVA_REQUIRE_WINE is set, as the test command does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "toolprocess.h"

namespace {

const std::filesystem::path EXE = PICTAVA_SERVICE_WINDOWS_EXE;
const std::filesystem::path STANDIN = PICTAVA_STANDIN_FOLDER;

// The path as the program sees it under wine.
std::string WinePath(const std::filesystem::path& path)
{
    std::string text = "Z:" + path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

class WindowsBuildTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (EXE.empty() || !std::filesystem::exists(EXE))
            return Skip("pictava-service.exe was not cross-built here (no mingw-w64, or the sanitizer build)");
        // wine64 alone runs a 32-bit program silently with exit code 0:
        // the version line is the proof that it really runs.
        const ToolProcess::Result version = Windows("--version");
        if (version.out != "pictava-service " PICTAVA_TEST_VERSION "\n")
            return Skip("wine cannot run the 32-bit tool (is wine32 installed?): exit code "
                        + std::to_string(version.exitCode) + ", " + version.out + version.err);
    }

    void Skip(const std::string& why)
    {
        if (std::getenv("PICTAVA_REQUIRE_WINE") != nullptr)
            FAIL() << why;
        GTEST_SKIP() << why;
    }

    // The Windows tool on the stand-ins, their EEPROM in this test's folder;
    // its lines end as Windows ends them, read here as they end elsewhere.
    ToolProcess::Result Windows(const std::string& arguments) const
    {
        ToolProcess::Result result = tool.Shell("PICTAVA_STANDIN_EEPROM='" + WinePath(tool.Home() / "standin.eep")
                                                + "' WINEDEBUG=-all wine '" + EXE.string() + "' " + arguments);
        for (std::string* text : {&result.out, &result.err})
            std::erase(*text, '\r');
        return result;
    }
    std::string Maker() const { return "--link 'maker:" + WinePath(STANDIN) + "' "; }

    ToolProcess tool;
};

TEST_F(WindowsBuildTest, StatusHeadIdBackupAndRestoreOnTheMakersLibraries)
{
    const ToolProcess::Result status = Windows(Maker() + "status");
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(status.out,
              "Printer is ready.\nInk remaining amount;\n Black: 80%, Gray: 75%, Cyan: 60%, Magenta: 55%\n"
              " Yellow: 40%, Light Cyan: 35%, Light Magenta: 20%\n");

    const ToolProcess::Result refused = Windows(Maker() + "-y head-id --set X00000000AAAAAAAAAAAAA01V");
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_EQ(refused.err, "First digit is wrong.\n");
    const ToolProcess::Result written = Windows(Maker() + "-y head-id --set 000000000AAAAAAAAAAAAA01V");
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "The head ID write function has completed.\n");
    EXPECT_EQ(Windows(Maker() + "head-id").out, "Head ID = 000000000AAAAAAAAAAAAA01V\n");

    const std::string file = "'" + WinePath(tool.Home() / "board.eep") + "'";
    const ToolProcess::Result backup = Windows(Maker() + "backup " + file);
    EXPECT_EQ(backup.exitCode, 0) << backup.err;
    EXPECT_EQ(ToolProcess::Read(tool.Home() / "board.eep").size(), 101U);
    const std::string before = Windows(Maker() + "bid").out;
    ASSERT_EQ(Windows(Maker() + "-y bid --set vsd1-black=9").exitCode, 0);
    EXPECT_NE(Windows(Maker() + "bid").out, before);
    const ToolProcess::Result restore = Windows(Maker() + "-y restore " + file);
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(restore.out,
              "The EEPROM data copy function has finished properly.\n"
              "Perform the A3+ check pattern print and the A4 check pattern print.\n");
    EXPECT_EQ(Windows(Maker() + "bid").out, before);
}

// On Linux through the link host, as the window program reaches them: the
// same printer, the same words.
TEST_F(WindowsBuildTest, LinuxBuildThroughTheLinkHost)
{
    const std::string maker = "--link 'maker:" + STANDIN.string() + "' ";
    const std::string eeprom = "PICTAVA_STANDIN_EEPROM='" + WinePath(tool.Home() / "standin.eep") + "' WINEDEBUG=-all ";
    const ToolProcess::Result status = tool.Shell(eeprom + "pictava-service " + maker + "status");
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(status.out,
              "Printer is ready.\nInk remaining amount;\n Black: 80%, Gray: 75%, Cyan: 60%, Magenta: 55%\n"
              " Yellow: 40%, Light Cyan: 35%, Light Magenta: 20%\n");
    const ToolProcess::Result written =
        tool.Shell(eeprom + "pictava-service " + maker + "-y head-id --set 000000000AAAAAAAAAAAAA01V");
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(Windows(Maker() + "head-id").out, "Head ID = 000000000AAAAAAAAAAAAA01V\n")
        << "the Windows build reads what the host wrote";
}

// Libraries that are not there: every call says so, as through the host.
TEST_F(WindowsBuildTest, MissingLibrariesAreALinkFailure)
{
    const ToolProcess::Result result = Windows("--link 'maker:" + WinePath(tool.Home() / "nothing") + "' status");
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_EQ(result.err,
              "Maker's libraries: OSSWITCH.DLL missing; D4COMM.DLL missing; DATAMANU.DLL missing\n"
              "Communication error occurred.\nPlease confirm the power for printer and I/F cable "
              "connection.\n");
}

} // namespace
