#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "link/protocol.h"
#include "tempdir.h"
#include "virtualclock.h"
#include "virtualprinter/factoryimage.h"
#include "virtualprinter/inklanding.h"
#include "virtualprinter/mechanismfile.h"
#include "virtualprinter/printermechanism.h"
#include "virtualprinter/virtualprinter.h"

namespace {

using M = PrinterMechanism;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::size_t FilesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}));
}

// A seed makes the same printer on every machine. A fresh printer lies
// near its values in force, as after a real repair: each value off by the
// difference of two even draws from 0 to its spread, so mostly by a unit
// or two, both ways, by its whole spread rarely, never beyond; the Bi-D
// values are mostly within the pattern's trials (2 either way). Within its
// range wherever the value in force stands.
TEST(PrinterMechanismTest, DrawnPrintersLieNearTheirValuesInForce)
{
    M::Values inForce{};
    inForce[M::BID_VSD1_BLACK] = 20;
    inForce[M::PAPER_FEED] = 4; // at the top of its range
    inForce[M::CUT_OFFSET] = -8;
    EXPECT_EQ(M::Drawn(7, inForce), M::Drawn(7, inForce));
    EXPECT_NE(M::Drawn(7, inForce), M::Drawn(8, inForce));
    constexpr int PRINTERS = 2000;
    std::array<std::map<int, int>, M::COUNT> seen;
    for (std::uint32_t seed = 0; seed < PRINTERS; ++seed) {
        const M mechanism = M::Drawn(seed, inForce);
        for (std::size_t i = 0; i < M::COUNT; ++i) {
            const M::Field& field = M::Fields()[i];
            EXPECT_GE(mechanism.All()[i], field.minimum);
            EXPECT_LE(mechanism.All()[i], field.maximum);
            ++seen[i][mechanism.All()[i] - (i == M::CR_DRIVE_DISPERSION ? 0 : inForce[i])];
        }
    }
    const auto share = [&](std::size_t value, auto pick) {
        int count = 0;
        for (const auto& [off, times] : seen[value])
            count += pick(off) ? times : 0;
        return static_cast<double>(count) / PRINTERS;
    };
    for (std::size_t i = 0; i < M::COUNT; ++i) {
        const M::Field& field = M::Fields()[i];
        SCOPED_TRACE(std::string(field.key));
        EXPECT_GE(seen[i].begin()->first, -field.drawn);
        EXPECT_LE(seen[i].rbegin()->first, field.drawn);
        if (i == M::PAPER_FEED || i == M::CR_DRIVE_DISPERSION)
            continue;
        // Off by s in (spread + 1 - |s|) of (spread + 1)^2.
        const double w = field.drawn + 1.0;
        EXPECT_NEAR(share(i, [](int off) { return off == 0; }), 1.0 / w, 0.04);
        EXPECT_NEAR(share(i, [&](int off) { return std::abs(off) == field.drawn; }), 2.0 / (w * w), 0.03);
        EXPECT_NEAR(share(i, [](int off) { return off < 0; }), share(i, [](int off) { return off > 0; }), 0.06);
    }
    // Beyond the Bi-D pattern's trials in one printer of eight.
    EXPECT_NEAR(share(M::BID_VSD1_BLACK, [](int off) { return std::abs(off) > 2; }), 0.125, 0.03);
    // A value at the end of its range goes no further.
    EXPECT_EQ(seen[M::PAPER_FEED].rbegin()->first, 0);
    EXPECT_EQ(seen[M::PAPER_FEED].begin()->first, -2);
    // The carriage drive is measured: anywhere within its spread of 0.
    EXPECT_GE(seen[M::CR_DRIVE_DISPERSION].size(), 60u);
}

TEST(PrinterMechanismTest, SetHoldsAValueToItsRange)
{
    M mechanism;
    mechanism.Set(M::PAPER_FEED, 9);
    mechanism.Set(M::PW_LEFT, -20);
    mechanism.Set(M::BID_VSD4_COLOR, -5);
    EXPECT_EQ(mechanism.Get(M::PAPER_FEED), 4);
    EXPECT_EQ(mechanism.Get(M::PW_LEFT), -8);
    EXPECT_EQ(mechanism.Get(M::BID_VSD4_COLOR), -5);
}

// A printer as the factory left it: its EEPROM holds exactly its true
// values, and its carriage drive is told by its serial number.
TEST(PrinterMechanismTest, MatchingTakesTheValuesInTheEeprom)
{
    M::Eeprom eeprom = FactoryImage::Build(MODEL_LINE_4100);
    eeprom[0x63] = static_cast<std::uint8_t>(-8);
    eeprom[0x77] = static_cast<std::uint8_t>(-3);
    eeprom[0x5E] = 17;
    eeprom[0x9C] = static_cast<std::uint8_t>(-5);
    const M mechanism = M::Matching(eeprom);
    EXPECT_EQ(mechanism.Get(M::BID_VSD1_BLACK), 4);
    EXPECT_EQ(mechanism.Get(M::BID_VSD1_COLOR), 0);
    EXPECT_EQ(mechanism.Get(M::BID_VSD4_BLACK), -8);
    EXPECT_EQ(mechanism.Get(M::PAPER_FEED), -3);
    EXPECT_EQ(mechanism.Get(M::FIRST_DOT), 2);
    EXPECT_EQ(mechanism.Get(M::PW_LEFT), 17);
    EXPECT_EQ(mechanism.Get(M::PIXEL_SHIFT_F), -5);
    EXPECT_EQ(mechanism.Get(M::HEAD_ANGLE), 0);
    EXPECT_EQ(mechanism.Get(M::CUT_OFFSET), 0);
    // Another serial number, another carriage drive.
    M::Eeprom other = eeprom;
    other[0xC8] ^= 0x01;
    EXPECT_NE(M::Matching(other).Get(M::CR_DRIVE_DISPERSION), mechanism.Get(M::CR_DRIVE_DISPERSION));
}

TEST(PrinterMechanismTest, TextReadsBackAsItWasWritten)
{
    for (const std::uint32_t seed : {1u, 99u, 4242u}) {
        const M mechanism = M::Drawn(seed);
        const std::string text = mechanism.Text("A heading\nof two lines");
        EXPECT_TRUE(text.starts_with("# A heading\n# of two lines\nbid.vsd1.black = ")) << text;
        const M::Parsed parsed = M::Parse(text);
        EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
        EXPECT_EQ(parsed.Mechanism(), mechanism);
    }
}

// What a person may write: spaces, comments, a plus sign. What is wrong is
// said with its line and left out; what is not given is said and taken as 0.
TEST(PrinterMechanismTest, ParseReportsWhatItCannotUse)
{
    struct Row {
        const char* name;
        const char* line;
        const char* problem; // empty: taken
        M::Value value;
        int taken;
    };
    const Row rows[] = {
        {"plain", "paper_feed = 3", "", M::PAPER_FEED, 3},
        {"spaces and a comment", "  head_angle=-2   # two notches", "", M::HEAD_ANGLE, -2},
        {"plus sign", "cut_offset = +16", "", M::CUT_OFFSET, 16},
        {"unknown key", "paper_fed = 3", "line 2: \"paper_fed\" is no value of the printer", M::PAPER_FEED, 0},
        {"no equals sign", "paper_feed 3", "line 2: \"paper_feed 3\" is no \"key = value\" line", M::PAPER_FEED, 0},
        {"no number", "first_dot = 1.5", "line 2: first_dot = \"1.5\" is no whole number", M::FIRST_DOT, 0},
        {"empty value", "first_dot =", "line 2: first_dot = \"\" is no whole number", M::FIRST_DOT, 0},
        {"two signs", "first_dot = +-7", "line 2: first_dot = \"+-7\" is no whole number", M::FIRST_DOT, 0},
        {"out of range", "pw.left = -9", "line 2: pw.left = -9 is outside -8 to 24", M::PW_LEFT, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        M full = M::Drawn(3);
        full.Set(row.value, 0);
        // The full set of values first, the value under test replaced by the row.
        std::string text = "# heading\n" + std::string(row.line) + "\n";
        for (std::size_t i = 0; i < M::COUNT; ++i) {
            if (i != row.value)
                text += std::string(M::Fields()[i].key) + " = " + std::to_string(full.All()[i]) + "\n";
        }
        const M::Parsed parsed = M::Parse(text);
        EXPECT_EQ(parsed.values[row.value], row.taken);
        if (*row.problem == '\0') {
            EXPECT_TRUE(parsed.problems.empty());
            continue;
        }
        ASSERT_EQ(parsed.problems.size(), 2u);
        EXPECT_EQ(parsed.problems[0], row.problem);
        EXPECT_EQ(parsed.problems[1], std::string(M::Fields()[row.value].key) + " is not given: taken as 0");
    }
}

TEST(PrinterMechanismTest, AKeyGivenTwiceKeepsTheFirst)
{
    std::string text = M::Drawn(5).Text("") + "\n\npaper_feed = 9\nbid.vsd2.color = 1\n";
    const M::Parsed parsed = M::Parse(text);
    EXPECT_EQ(parsed.values[M::BID_VSD2_COLOR], M::Drawn(5).Get(M::BID_VSD2_COLOR));
    const std::size_t lines = M::COUNT + 3;
    EXPECT_EQ(parsed.problems,
              (std::vector<std::string>{"line " + std::to_string(lines) + ": paper_feed = 9 is outside -4 to 4",
                                        "line " + std::to_string(lines + 1) + ": bid.vsd2.color is given again"}));
}

TEST(MechanismFileTest, LivesBesideTheEepromFile)
{
    EXPECT_EQ(MechanismFile::PathBeside("/home/a/virtual-printer-4100.eep"),
              "/home/a/virtual-printer-4100-mechanism.txt");
    EXPECT_EQ(MechanismFile::PathBeside("printer.bin"), "printer.bin-mechanism.txt");
}

// The saved cut position's line: a signed byte, once; the printer's values
// are read around it and a bad line is reported by its number.
TEST(MechanismFileTest, TheSavedCutPositionLineIsReadBesideTheValues)
{
    TempDir dir;
    const MechanismFile file(dir.File("m.txt"));
    const std::string values = M::Drawn(3).Text("heading");
    const struct {
        const char* line;
        std::optional<std::int8_t> saved;
        const char* problem;
    } rows[] = {
        {"cut_position_saved = 16 # saved\n", 16, nullptr},
        {"  cut_position_saved=-128\n", -128, nullptr},
        {"cut_position_saved = 128\n", std::nullopt, "line 1: cut_position_saved = \"128\" is no signed byte"},
        {"cut_position_saved = +-7\n", std::nullopt, "line 1: cut_position_saved = \"+-7\" is no signed byte"},
        {"cut_position_saved = 8\ncut_position_saved = 9\n", 8, "line 2: cut_position_saved is given again"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        WriteAll(dir.File("m.txt"), row.line + values);
        const MechanismFile::LoadResult loaded = file.Load();
        EXPECT_EQ(loaded.savedCut, row.saved);
        EXPECT_EQ(loaded.parsed.Mechanism(), M::Drawn(3));
        if (row.problem == nullptr) {
            EXPECT_TRUE(loaded.parsed.problems.empty());
        } else {
            ASSERT_EQ(loaded.parsed.problems.size(), 1u);
            EXPECT_EQ(loaded.parsed.problems[0], row.problem);
        }
    }
}

TEST(MechanismFileTest, SavedFileLoadsAndAFileTooLargeIsRefused)
{
    TempDir dir;
    const MechanismFile file(dir.File("m.txt"));
    EXPECT_EQ(file.Load().outcome, MechanismFile::LoadResult::Outcome::Missing);
    std::string error;
    ASSERT_TRUE(file.Save(M::Drawn(11), "heading", error)) << error;
    const MechanismFile::LoadResult loaded = file.Load();
    EXPECT_EQ(loaded.outcome, MechanismFile::LoadResult::Outcome::Loaded);
    EXPECT_TRUE(loaded.parsed.problems.empty());
    EXPECT_EQ(loaded.parsed.Mechanism(), M::Drawn(11));
    EXPECT_FALSE(std::filesystem::exists(dir.File("m.txt.tmp")));

    ASSERT_TRUE(file.Save(M::Drawn(11), "heading", error, std::int8_t{-24})) << error;
    const MechanismFile::LoadResult withCut = file.Load();
    EXPECT_TRUE(withCut.parsed.problems.empty());
    EXPECT_EQ(withCut.parsed.Mechanism(), M::Drawn(11));
    EXPECT_EQ(withCut.savedCut, std::int8_t{-24});
    EXPECT_EQ(withCut.lever, std::nullopt);

    // The lever's notch beside the cut: each read as its own line.
    ASSERT_TRUE(file.Save(M::Drawn(11), "heading", error, std::int8_t{-24}, std::int8_t{5})) << error;
    const MechanismFile::LoadResult withLever = file.Load();
    EXPECT_TRUE(withLever.parsed.problems.empty());
    EXPECT_EQ(withLever.parsed.Mechanism(), M::Drawn(11));
    EXPECT_EQ(withLever.savedCut, std::int8_t{-24});
    EXPECT_EQ(withLever.lever, std::int8_t{5});

    WriteAll(dir.File("m.txt"), std::string(MechanismFile::LARGEST_FILE + 1, '#'));
    const MechanismFile::LoadResult large = file.Load();
    EXPECT_EQ(large.outcome, MechanismFile::LoadResult::Outcome::Unreadable);
    EXPECT_EQ(large.reason, "it holds more than 64 KB");
}

class VirtualPrinterMechanismTest : public testing::Test {
protected:
    std::string EepromPath() const { return dir.File("printer.eep"); }
    std::string MechanismPath() const { return dir.File("printer-mechanism.txt"); }

    TempDir dir;
    VirtualClock clock;
};

// A printer made without a seed is adjusted perfectly by its EEPROM: every
// residual is 0, so it prints as it is told.
TEST_F(VirtualPrinterMechanismTest, APrinterWithoutASeedHasNoResiduals)
{
    VirtualPrinter printer(clock, MODEL_LINE_4200);
    EXPECT_EQ(printer.Mechanism(), M::Matching(printer.EepromImage()));
    for (std::size_t i = 0; i < M::COUNT; ++i) {
        if (i != M::CR_DRIVE_DISPERSION) {
            EXPECT_EQ(printer.Residuals()[i], 0) << M::Fields()[i].key;
        }
    }
}

// A byte beyond what a value can be set to acts as the nearest it can; a
// PF trial holds past its sheet and a stored value, until a restart.
TEST_F(VirtualPrinterMechanismTest, ValuesInForceStayWithinTheirRanges)
{
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    ASSERT_TRUE(printer.WriteEeprom(0x77, 100));
    ASSERT_TRUE(printer.WriteEeprom(0x60, static_cast<std::uint8_t>(-100)));
    EXPECT_EQ(printer.InForce()[M::PAPER_FEED], 4);
    EXPECT_EQ(printer.InForce()[M::BID_VSD1_BLACK], -72);
    // ESC | 00, count, key, PF value code and its checks, then -3; a form feed.
    const std::uint8_t trial[] = {0x1B, 0x7C, 0x00, 0x06, 0x00, 0x4D, 0x27, 0x04, 0xFB, 0x02, 0xFD};
    printer.ReceiveData(trial);
    EXPECT_EQ(printer.InForce()[M::PAPER_FEED], -3);
    const std::uint8_t formFeed[] = {0x0C};
    printer.ReceiveData(formFeed);
    ASSERT_TRUE(printer.WriteEeprom(0x77, 2));
    EXPECT_EQ(printer.InForce()[M::PAPER_FEED], -3);
    printer.Restart();
    EXPECT_EQ(printer.InForce()[M::PAPER_FEED], 2);
}

// A new printer is drawn from its seed and kept; the next start reads it
// back whatever seed it is given, and a change is kept at once.
TEST_F(VirtualPrinterMechanismTest, ANewPrinterIsKeptBesideItsEeprom)
{
    M drawn;
    {
        VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath(), 1234u);
        drawn = M::Drawn(1234, printer.InForce());
        EXPECT_EQ(printer.Mechanism(), drawn);
        EXPECT_EQ(printer.MechanismPath(), MechanismPath());
        EXPECT_TRUE(printer.MechanismStartNote().empty());
    }
    const std::string text = ReadAll(MechanismPath());
    EXPECT_NE(text.find("# Drawn from seed 1234.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ncut_offset = " + std::to_string(drawn.Get(M::CUT_OFFSET)) + "\n"), std::string::npos);
    {
        VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath(), 99u);
        EXPECT_EQ(printer.Mechanism(), drawn);
        M changed = printer.Mechanism();
        changed.Set(M::HEAD_ANGLE, 3);
        EXPECT_TRUE(printer.SetMechanism(changed, "Set by hand."));
    }
    VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath());
    EXPECT_EQ(printer.Mechanism().Get(M::HEAD_ANGLE), 3);
    EXPECT_NE(ReadAll(MechanismPath()).find("# Set by hand.\n"), std::string::npos);
    EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

// A file edited into lines the printer cannot use is kept for a look; the
// printer takes what it could read and writes that down again.
TEST_F(VirtualPrinterMechanismTest, AFileWithBadLinesIsKeptAsideAndTheGoodValuesUsed)
{
    M edited = M::Drawn(5);
    std::string text = edited.Text("edited by hand");
    text.replace(text.find("head_angle"), std::string("head_angle").size(), "head_angel");
    WriteAll(MechanismPath(), text);

    VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath(), 77u);
    edited.Set(M::HEAD_ANGLE, 0);
    EXPECT_EQ(printer.Mechanism(), edited);
    const std::string& note = printer.MechanismStartNote();
    EXPECT_NE(note.find("has lines the printer cannot use: line "), std::string::npos) << note;
    EXPECT_NE(note.find("\"head_angel\" is no value of the printer; head_angle is not given: taken as 0."),
              std::string::npos)
        << note;
    EXPECT_NE(note.find("It was kept as " + MechanismPath() + ".bad-"), std::string::npos) << note;
    // The file as the trainer left it, and a clean one in its place.
    std::string aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().string().starts_with(MechanismPath() + ".bad-"))
            aside = entry.path().string();
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadAll(aside), text);
    EXPECT_TRUE(MechanismFile(MechanismPath()).Load().parsed.problems.empty());
    EXPECT_EQ(MechanismFile(MechanismPath()).Load().parsed.Mechanism(), edited);
}

// A file that cannot be read at all (here: far too large) is kept aside
// and the printer is a new one from its seed.
TEST_F(VirtualPrinterMechanismTest, AnUnreadableFileGivesANewPrinter)
{
    WriteAll(MechanismPath(), std::string(MechanismFile::LARGEST_FILE + 10, 'x'));
    VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath(), 21u);
    EXPECT_EQ(printer.Mechanism(), M::Drawn(21, printer.InForce()));
    EXPECT_NE(printer.MechanismStartNote().find("cannot be used (it holds more than 64 KB). It was kept as"),
              std::string::npos)
        << printer.MechanismStartNote();
    EXPECT_NE(printer.MechanismStartNote().find("The printer is a new one."), std::string::npos);
    EXPECT_EQ(FilesIn(dir.Path()), 3u);
}

// A change the file cannot keep still holds, and the reason is kept.
TEST_F(VirtualPrinterMechanismTest, AChangeThatCannotBeSavedHoldsAndSaysWhy)
{
    VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath(), 1u);
    // A folder where the temporary file would go: the save cannot create it.
    std::filesystem::create_directory(MechanismPath() + ".tmp");
    EXPECT_FALSE(printer.SetMechanism(M::Perfect(), "Perfect."));
    EXPECT_EQ(printer.Mechanism(), M::Perfect());
    EXPECT_NE(printer.MechanismSaveError().find("cannot create"), std::string::npos) << printer.MechanismSaveError();
    EXPECT_EQ(MechanismFile(MechanismPath()).Load().parsed.Mechanism(), M::Drawn(1, printer.InForce()));
    std::filesystem::remove(MechanismPath() + ".tmp");
    EXPECT_TRUE(printer.SetMechanism(M::Perfect(), "Perfect."));
    EXPECT_TRUE(printer.MechanismSaveError().empty());
}

// Under the cover the lever cannot be reached while the carriage is home.
TEST_F(VirtualPrinterMechanismTest, TheLeverStaysWhileTheCarriageIsHome)
{
    VirtualPrinter printer(clock, MODEL_LINE_4100);
    EXPECT_FALSE(printer.HeadAngleLeverReachable());
    EXPECT_FALSE(printer.MoveHeadAngleLever(1));
    EXPECT_EQ(printer.HeadAngleLever(), 0);
}

// The lever's notch is the head angle in force, and stays where it was
// left over a restart of the program, as a real lever does; it stops at
// the ends of its scale.
TEST_F(VirtualPrinterMechanismTest, TheLeverKeepsItsNotchOverARestart)
{
    // The factory carriage move to mode 3, position 2900 (0x0B54): where
    // the head angular item parks the carriage.
    constexpr std::uint8_t move = Protocol::FACTORY_CR_MOVE.code;
    const std::uint8_t park[] = {Protocol::ESC,
                                 Protocol::FACTORY,
                                 Protocol::FACTORY_MARK,
                                 0x09,
                                 0x00,
                                 0x4D,
                                 0x27,
                                 move,
                                 Protocol::FactoryComplement(move),
                                 Protocol::FactoryRotated(move),
                                 3,
                                 0x54,
                                 0x0B,
                                 0};
    M drawn;
    {
        VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath(), 77u);
        drawn = printer.Mechanism();
        printer.ReceiveData(park);
        ASSERT_TRUE(printer.HeadAngleLeverReachable());
        ASSERT_TRUE(printer.MoveHeadAngleLever(-2));
        EXPECT_EQ(printer.InForce()[M::HEAD_ANGLE], -2);
        EXPECT_EQ(printer.Residuals()[M::HEAD_ANGLE], printer.Mechanism().Get(M::HEAD_ANGLE) + 2);
        ASSERT_TRUE(printer.MoveHeadAngleLever(-20));
        EXPECT_EQ(printer.HeadAngleLever(), VirtualPrinter::LEVER_LOWEST);
        ASSERT_TRUE(printer.MoveHeadAngleLever(5));
    }
    EXPECT_NE(ReadAll(MechanismPath()).find("\nhead_angle_lever = -3\n"), std::string::npos);
    VirtualPrinter printer(clock, MODEL_LINE_4100, EepromPath());
    EXPECT_EQ(printer.HeadAngleLever(), -3);
    EXPECT_EQ(printer.Mechanism(), drawn);
}

// Each value moves ink by its own step per unit of its residual, and
// nothing else.
TEST(InkLandingTest, EachResidualMovesItsOwnInk)
{
    constexpr std::uint8_t BLACK = 0x00;
    constexpr std::uint8_t CYAN = 0x02;
    constexpr std::uint8_t MAGENTA = 0x01;
    constexpr std::uint8_t LIGHT_MAGENTA = 0x11;
    constexpr std::uint8_t GRAY = 0x10;
    constexpr RasterResolution fine{1440, 8, 4};
    constexpr RasterResolution coarse{360, 2, 1};
    struct Row {
        const char* name;
        M::Value value;
        int residual;
        InkLanding::Pass pass;
        PagePoint shift;
    };
    const Row rows[] = {
        {"Bi-D: a backward pass of its type and head", M::BID_VSD2_COLOR, 3, {MAGENTA, 3, 0x11, fine}, {30, 0}},
        {"Bi-D: black is the Black head's", M::BID_VSD4_BLACK, -2, {BLACK, 3, 0x10, fine}, {-20, 0}},
        {"Bi-D: no dot size is the first type", M::BID_VSD1_BLACK, 5, {BLACK, 3, 0x00, fine}, {50, 0}},
        {"Bi-D: not a forward pass", M::BID_VSD2_COLOR, 3, {MAGENTA, 1, 0x11, fine}, {0, 0}},
        {"Bi-D: not another dot type", M::BID_VSD2_COLOR, 3, {MAGENTA, 3, 0x12, fine}, {0, 0}},
        {"first dot: everything, against its residual", M::FIRST_DOT, -7, {CYAN, 1, 0x12, fine}, {35, 0}},
        {"pixel shift: its colour at 1/360 inch", M::PIXEL_SHIFT_D, 2, {GRAY, 1, 0x12, coarse}, {-80, 0}},
        {"pixel shift: not in finer passes", M::PIXEL_SHIFT_D, 2, {GRAY, 1, 0x12, fine}, {0, 0}},
        {"pixel shift: not another colour", M::PIXEL_SHIFT_A, 2, {GRAY, 1, 0x12, coarse}, {0, 0}},
        {"head angle: by nozzle row", M::HEAD_ANGLE, 2, {LIGHT_MAGENTA, 1, 0x12, coarse}, {0, 50}},
        {"head angle: black is the pivot", M::HEAD_ANGLE, 2, {BLACK, 1, 0x12, coarse}, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        M::Values residuals{};
        residuals[row.value] = row.residual;
        EXPECT_EQ(InkLanding(residuals).Band(row.pass), row.shift);
    }
}

// The PW pattern's bands go by the edges the printer found, one step a
// unit of residual off the true ones: a left or right mark block by the
// carriage position (1/360 inch) counted from its edge, a staircase by its
// edge alone. The mark or dash labelled r then lands on the true edge.
TEST(InkLandingTest, PwBandsGoByTheEdgesFound)
{
    constexpr PagePoint paper{119055, 168378};
    using Edge = InkLanding::PwEdge;
    const struct {
        const char* name;
        M::Value value;
        int residual;
        Edge edge;
        std::int16_t carriage;
        std::int64_t commandedX;
        bool across; // the edge decides x, else y
        std::int64_t at;
    } rows[] = {
        {"left: the block whose mark 0 is on the edge", M::PW_LEFT, 0, Edge::Left, 59, 0, true, -71 * 40},
        {"left: found 3 units left", M::PW_LEFT, 3, Edge::Left, 59, 0, true, -71 * 40 - 240},
        {"left: the block's own move counts", M::PW_LEFT, 0, Edge::Left, 59, 400, true, -71 * 40 + 400},
        {"right: found 2 units right", M::PW_RIGHT, -2, Edge::Right, 2300, 0, true, paper.x + 160 - 72 * 40},
        {"top: found 4 units up", M::PW_TOP, 4, Edge::Top, 0, 0, false, -320 - 47 * 80},
        {"bottom: found 5 units up", M::PW_BOTTOM, -5, Edge::Bottom, 0, 0, false, paper.y - 400 - 48 * 80},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        M::Values residuals{};
        residuals[row.value] = row.residual;
        const InkLanding::Placement placed =
            InkLanding(residuals).PwPlaced(row.edge, row.carriage, row.commandedX, paper);
        EXPECT_EQ(placed.x, row.across);
        EXPECT_EQ(placed.y, !row.across);
        EXPECT_EQ(row.across ? placed.at.x : placed.at.y, row.at);
    }
    const InkLanding::Placement none = InkLanding(M::Values{}).PwPlaced(Edge::None, 59, 0, paper);
    EXPECT_FALSE(none.x || none.y);
}

TEST(InkLandingTest, FeedRunsLongByItsShareAndTheCutMovesUp)
{
    M::Values residuals{};
    EXPECT_EQ(InkLanding(residuals).FeedExcess(14400), 0.0);
    EXPECT_EQ(InkLanding(residuals).CutAt(50000), 50000 - InkLanding::CUTTER_PAST_HEAD);
    residuals[M::PAPER_FEED] = -2;
    EXPECT_DOUBLE_EQ(InkLanding(residuals).FeedExcess(14400), -288.0);
    // The feed to the cutter is a paper move like any other: 2 % short.
    EXPECT_EQ(InkLanding(residuals).CutAt(50000), 50000 - 20110);
}

// A unit of the cut's residual moves the cut 1/48 inch up the sheet, on a
// printer whose feed is right.
TEST(InkLandingTest, EachUnitOfTheCutResidualMovesTheCutItsStep)
{
    const struct {
        int residual;
        std::int64_t above; // how far above the paper's place the cut falls
    } rows[] = {{0, 20520}, {1, 20820}, {-1, 20220}, {8, 22920}, {-64, 1320}, {64, 39720}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.residual);
        M::Values residuals{};
        residuals[M::CUT_OFFSET] = row.residual;
        EXPECT_EQ(InkLanding(residuals).CutAt(50000), 50000 - row.above);
    }
}

} // namespace
