// pictava-service as a script runs it: a table of command lines against the
// virtual printer, each in a home of its own, with what it prints, its exit
// code and what the EEPROM holds afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "toolprocess.h"

namespace {

// An EEPROM byte expected after a command; negative inputs appear as their two's-complement byte,
// so -3 is 0xFD, -5 is 0xFB and -2 is 0xFE.
struct Byte {
    int address;
    int value;
};

struct Case {
    const char* name;
    const char* arguments;
    int exitCode;
    // The whole standard output, or (with *) a part of it.
    const char* out;
    const char* err;
    // EEPROM bytes afterwards; a refused command also sends nothing.
    std::vector<Byte> eeprom = {};
    // When set, the trace must be empty; otherwise it must hold something, so a command meant to
    // reach the printer cannot pass by doing nothing.
    bool sendsNothing = false;
};

// Without a leading '*' the whole text must match, so an empty expectation means nothing was
// printed on that stream; with it, only the rest must appear somewhere, as "*4300" does in the
// unknown-model message.
bool Matches(const std::string& actual, const char* expected)
{
    const std::string text = expected;
    if (!text.empty() && text.front() == '*')
        return actual.find(text.substr(1)) != std::string::npos;
    return actual == text;
}

// The exit codes in the table: 0 on success, 2 for command-line mistakes such as an unknown
// command, a missing --yes or a wrong dump range, 3 for values or requests the tool refuses, and 5
// when the printer is not ready within the timeout.
const Case CASES[] = {
    {"Status", "status", 0,
     "Printer is ready.\nInk remaining amount;\n Black: 80%, Gray: 75%, Cyan: 60%, Magenta: 55%\n"
     " Yellow: 40%, Light Cyan: 35%, Light Magenta: 20%\n",
     ""},
    {"HeadIdWritten", "--yes head-id --set 000000000AAAAAAAAAAAAA01V", 0, "The head ID write function has completed.\n",
     ""},
    {"HeadIdRead", "head-id", 0, "Head ID = 12A0B3C1FKXR7M2PD4TAWH118\n", ""},
    {"HeadIdWrongDigitRefused",
     "--yes head-id --set X00000000AAAAAAAAAAAAA01V",
     3,
     "",
     "First digit is wrong.\n",
     {},
     true},
    {"HeadIdWrongLengthRefused", "-y head-id --set 123", 3, "", "The number of digit is wrong.\n", {}, true},
    {"WriteWithoutYesRefused",
     "head-id --set 000000000AAAAAAAAAAAAA01V",
     2,
     "",
     "head-id writes to the printer: add --yes to go on.\n",
     {},
     true},
    {"BidWrittenAndStored",
     "-y bid --set vsd1-black=5 --set vsd4-color=-3",
     0,
     "The Bi-D adjustment value has written properly.\n",
     "",
     {{0x60, 5}, {0x67, 0xFD}}},
    {"BidOutOfRangeRefusedBeforeAnyRow",
     "-y bid --set vsd1-black=5 --set vsd2-color=73",
     3,
     "",
     "VSD2 Color value is wrong.\n",
     {},
     true},
    {"BidUnknownRow", "-y bid --set vsd3-black=1", 2, "", "bid: unknown row 'vsd3-black=1'\n", {}, true},
    {"PwOutOfRangeRefused", "-y pw --set top=17", 3, "", "A range of input value is -16 to 16.\n", {}, true},
    {"PixelShiftWritten",
     "-y pixel-shift --set c=-5",
     0,
     "The pixel shift adjustment value has written properly.\n",
     "",
     {{0x99, 0xFB}}},
    {"PixelShiftNoNumberRefused",
     "-y pixel-shift --set a=+-5",
     3,
     "",
     "A range of input value is -5 to 5.\n",
     {},
     true},
    {"PfOutOfRangeRefused", "-y pf --set 5", 3, "", "The input value is wrong.\n", {}, true},
    {"PfWritten", "-y pf --set -2", 0, "The PF adjustment value has written properly.\n", "", {{0x77, 0xFE}}},
    {"FirstDotOutOfRangeRefused", "-y first-dot --set 73", 3, "", "A range of input value is -72 to 72.\n", {}, true},
    {"Ieee1394IdWrongRefused", "-y ieee1394-id --set 0000FF0000", 3, "", "The IEEE 1394 ID is wrong.\n", {}, true},
    {"UsbIdCharacterRefused", "-y usb-id --set 4100-00123", 3, "", "Parameter is only number & alphabet.\n", {}, true},
    {"WasteInkRead", "waste-ink", 0, "Waste Ink Pad counter value = 412\n", ""},
    {"WasteInkReset",
     "--yes waste-ink --reset",
     0,
     "The Waste Ink Pad counter has initialized properly.\n",
     "",
     {{0x20, 0}, {0x21, 0}}},
    {"MarketChecked", "market", 0,
     "The market destination is world standard.\nThe present model name is Pictava Line 4100\n", ""},
    {"EepromDump", "dump --first 0x00 --last 0x13", 0,
     "The EEPROM data read function has finished properly.\n"
     "00: 5A 0F 10 01 00 00 00 00 00 00 00 00 00 00 00 00\n10: 00 00 00 00\n",
     ""},
    {"DumpWrongRange",
     "dump --first 0x20 --last 0x10",
     2,
     "",
     "dump: --first and --last are addresses 0x00 to 0xFF, --first not above --last\n",
     {},
     true},
    {"BackupRefusedOnUsb", "--port USB001 backup", 3, "", "This function cannot use by USB cable.\n", {}, true},
    {"RestoreWithoutBackupRefused", "-y restore", 3, "", "*Cannot read data from file.\n", {}, true},
    {"NozzleCheck", "nozzle-check", 0, "The nozzle check pattern print has completed.\n", ""},
    {"A4CheckPage", "check-a4", 0, "The A4 check pattern print has completed.\n", ""},
    {"A3PlusCheckPage", "check-a3plus", 0, "The A3+ check pattern print has completed.\n", ""},
    {"CleaningGivesUpAfterTheTimeout", "cleaning --timeout 0", 5, "",
     "The printer did not become ready within 0 seconds.\n"},
    {"CleaningWaitsUntilReady", "cleaning", 0, "The head cleaning has completed.\n", ""},
    {"CrDispersionDefault",
     "-y cr-dispersion --default",
     0,
     "A value for the CR motor drive dispersion has successfully registered.\n",
     "",
     {{0xAC, 0x42}}},
    {"UnknownCommand",
     "frobnicate",
     2,
     "",
     "Unknown command 'frobnicate'.\nRun with --help for more information.\n",
     {},
     true},
    {"UnknownModel", "--model 4300 status", 2, "", "*4300", {}, true},
    {"Help", "--help", 0, "*Exit codes:", "", {}, true},
    {"CommandHelp", "head-id --help", 0, "*--set", "", {}, true},
    {"Version", "--version", 0, "pictava-service " PICTAVA_TEST_VERSION "\n", "", {}, true},
};

// Each row of CASES becomes one test, named after its name field.
class CommandTableTest : public testing::TestWithParam<Case> { };

TEST_P(CommandTableTest, PrintsExitsAndLeavesTheEeprom)
{
    const Case& c = GetParam();
    // A fresh ToolProcess for each case, so no EEPROM change or file carries over from one row to
    // the next.
    const ToolProcess tool;
    const ToolProcess::Result result = tool.Run(c.arguments);
    // The error text is streamed on failure, so a wrong exit code shows the tool's own message.
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_TRUE(Matches(result.out, c.out)) << result.out;
    EXPECT_TRUE(Matches(result.err, c.err)) << result.err;
    // For the bid row with one valid and one out-of-range value, an empty trace shows that every
    // value is checked before the first write.
    if (c.sendsNothing)
        EXPECT_EQ(tool.Trace(), "") << "nothing may reach the printer";
    else
        EXPECT_NE(tool.Trace(), "");
    // Only bytes that a row lists are compared; rows without any skip the EEPROM check.
    if (c.eeprom.empty())
        return;
    const std::vector<unsigned char> eeprom = tool.Eeprom();
    // The image must be the full 256 bytes before it is indexed by address.
    ASSERT_EQ(eeprom.size(), 256U);
    for (const Byte& byte : c.eeprom)
        EXPECT_EQ(eeprom[static_cast<std::size_t>(byte.address)], byte.value) << "at " << byte.address;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTableTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// JSON for scripts: one object, the values by name, the result code's name.
TEST(ServiceToolJson, CountersAndFailuresAsOneObject)
{
    const ToolProcess tool;
    // With --json the standard output is a single JSON object that parses as a whole.
    const ToolProcess::Result counters = tool.Run("--json counters");
    ASSERT_EQ(counters.exitCode, 0) << counters.err;
    const nlohmann::json object = nlohmann::json::parse(counters.out);
    EXPECT_EQ(object["command"], "counters");
    EXPECT_EQ(object["result"], "RC_OK");
    EXPECT_EQ(object["exitCode"], 0);
    // The counters appear under values.counters by their field names.
    EXPECT_EQ(object["values"]["counters"]["totalPrintPage"], 37);
    EXPECT_EQ(object["values"]["counters"]["cutCount"], 24);

    // A refused write in JSON mode still exits 3, names the result code, lists the messages under
    // errors, and also prints the message on standard error.
    const ToolProcess::Result refused = tool.Run("--json -y head-id --set X00000000AAAAAAAAAAAAA01V");
    ASSERT_EQ(refused.exitCode, 3);
    const nlohmann::json failure = nlohmann::json::parse(refused.out);
    EXPECT_EQ(failure["result"], "RC_HEAD_ID_ERROR");
    EXPECT_EQ(failure["errors"], nlohmann::json::array({"First digit is wrong."}));
    EXPECT_EQ(refused.err, "First digit is wrong.\n");
}

// A backup file of the wrong size is refused before the EEPROM is touched;
// one of the right size written elsewhere restores and reads back.
TEST(ServiceToolBackup, RestoreTakesOnlyAWholeBackupFile)
{
    const ToolProcess tool;
    // 100 bytes of 0x01, one short of the 101 that a backup file holds.
    std::ofstream(tool.Home() / "short.eep", std::ios::binary) << std::string(100, '\x01');
    const ToolProcess::Result shortFile = tool.Run("-y restore short.eep");
    EXPECT_EQ(shortFile.exitCode, 3);
    EXPECT_EQ(shortFile.err, "Cannot read data from file.\nshort.eep holds 100 bytes, not 101.\n");
    // The size check comes before any contact with the printer, so the trace stays empty.
    EXPECT_EQ(tool.Trace(), "");

    // Order matters: back up first, then change 0x60 through bid, then restore and see the
    // backed-up byte come back.
    ASSERT_EQ(tool.Run("backup board.eep").exitCode, 0);
    EXPECT_EQ(ToolProcess::Read(tool.Home() / "board.eep").size(), 101U);
    const unsigned char stored = tool.Eeprom()[0x60];
    ASSERT_EQ(tool.Run("-y bid --set vsd1-black=9").exitCode, 0);
    ASSERT_EQ(tool.Eeprom()[0x60], 9);
    const ToolProcess::Result restored = tool.Run("-y restore board.eep");
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(restored.out,
              "The EEPROM data copy function has finished properly.\n"
              "Perform the A3+ check pattern print and the A4 check pattern print.\n");
    // The restore has put back the byte that the backup held, undoing the bid write.
    EXPECT_EQ(tool.Eeprom()[0x60], stored);
}

} // namespace
