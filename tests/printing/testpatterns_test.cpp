/*
 * Checks the adjustment test-pattern generators in two ways. The Stream builder encodes expected
 * bytes straight from the command layouts, and the byte tests compare a generator's whole output,
 * or its first and last bytes, as hex strings. EveryPatternTest runs each entry of EXPECTATIONS on
 * the virtual printer and checks the decoded bands, colour counts, text order and layout.
 * PatternFailureTest reruns the same entries with a link failure injected at chosen messages.
 * Every test uses a fresh PrintingRig, and generators that take a SeededRandom get a fixed seed,
 * so their output repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/seededrandom.h"
#include "printing/checkpattern.h"
#include "printingrig.h"

// The adjustment test patterns, byte for byte and as the virtual printer
// reads them.
namespace {

// Colour bytes as RasterBlock sends them and as a decoded band records them in its color field.
constexpr std::uint8_t BLACK = 0x00;
constexpr std::uint8_t MAGENTA = 0x01;
constexpr std::uint8_t CYAN = 0x02;
constexpr std::uint8_t YELLOW = 0x04;
constexpr std::uint8_t GRAY = 0x10;
constexpr std::uint8_t LIGHT_MAGENTA = 0x11;
constexpr std::uint8_t LIGHT_CYAN = 0x12;

// An expected stream, written in the notation of the pattern descriptions
// and encoded here from the command table, not from the writer.
class Stream {
public:
    // Each value is cut to its low byte. Every builder method returns *this, so calls chain in
    // stream order.
    Stream& Raw(std::initializer_list<int> values)
    {
        for (const int value : values)
            bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Stream& Text(std::string_view text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A caption is its text followed by one 0x00 byte, so "PF Adjust" takes 10 bytes.
    Stream& Caption(std::string_view text) { return Text(text).Raw({0x00}); }
    Stream& Then(const Stream& other)
    {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }
    Stream& I() { return Raw({0x1B, 0x40}); }
    // Follows the job header's layout: I, a fixed six-byte command, U(unit), the direction, the
    // dot byte for dotType, and the colour-mode byte k.
    Stream& H(int unit, int direction, int dotType, int colorMode)
    {
        // dotByte.at throws std::out_of_range for any dotType other than 10 to 13, so an unmapped
        // row fails at once.
        static const std::map<int, int> dotByte = {{10, 0x12}, {11, 0x11}, {12, 0x13}, {13, 0x10}};
        // colorMode 0 gives k = 1, colorMode 1 gives k = 2, and any other value gives 0.
        const int k = colorMode == 0 ? 1 : colorMode == 1 ? 2 : 0;
        I();
        Raw({0x1B, 0x28, 0x47, 0x01, 0x00, 0x01});
        U(unit);
        Raw({0x1B, 0x55, direction});
        Raw({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, dotByte.at(dotType)});
        return Raw({0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, k});
    }
    Stream& U(int n) { return Raw({0x1B, 0x28, 0x55, 0x01, 0x00, n}); }
    Stream& UX() { return Raw({0x1B, 0x28, 0x55, 0x05, 0x00, 0x08, 0x02, 0x01, 0x40, 0x0B}); }
    // r is split into low and high bytes. v and h are single bytes, so Raw would cut any value
    // above 255.
    Stream& D(int r, int v, int h) { return Raw({0x1B, 0x28, 0x44, 0x04, 0x00, r & 0xFF, r >> 8, v, h}); }
    Stream& B(int color, int bits, int n, int lines)
    {
        // n and lines go low byte first. The byte after the colour is always 0x01.
        return Raw({0x1B, 0x69, color, 0x01, bits, n & 0xFF, n >> 8, lines & 0xFF, lines >> 8});
    }
    // A run is a counter byte, then its value. Count 1 gives counter 0x00; any other count gives
    // 257 − count. For example, R(72, 0xFF) gives B9 FF and R(127, 0x00) gives 82 00. Counts in
    // this file stay between 1 and 127.
    Stream& R(int count, int value) { return Raw({count == 1 ? 0 : 257 - count, value}); }
    Stream& Rs(int times, int count, int value)
    {
        for (int i = 0; i < times; ++i)
            R(count, value);
        return *this;
    }
    // A bar is 10 bytes: one mark byte and nine zeros. So 24 bars fill 240 bytes and 114 fill
    // 1140.
    Stream& Bars(int bars, int mark)
    {
        for (int i = 0; i < bars; ++i)
            R(1, mark).R(9, 0x00);
        return *this;
    }
    // X and V take a 16-bit value, low byte first: V(195) ends in C3 00, and X(500) in F4 01.
    Stream& X(int n) { return Raw({0x1B, 0x5C, n & 0xFF, n >> 8}); }
    Stream& V(int n) { return Raw({0x1B, 0x28, 0x76, 0x02, 0x00, n & 0xFF, n >> 8}); }
    Stream& L() { return Raw({0x1B, 0x3C, 0x0D}); }
    // Appends k CR LF pairs.
    Stream& NL(int k)
    {
        for (int i = 0; i < k; ++i)
            Raw({0x0D, 0x0A});
        return *this;
    }

    // The accumulated expected bytes, compared in hex with what the printer received.
    std::vector<std::uint8_t> bytes;
};

std::string Describe(const std::vector<ProtocolError>& errors)
{
    std::string text;
    for (const ProtocolError& error : errors)
        text += std::to_string(error.offset) + ": " + error.message + "\n";
    return text;
}

// Where `part` starts in `all` at or after `from`, or npos.
std::size_t Find(const std::vector<std::uint8_t>& all, const std::vector<std::uint8_t>& part, std::size_t from = 0)
{
    // A start past the end finds nothing. A start equal to the size searches an empty range, so it
    // also returns npos.
    if (from > all.size())
        return std::string::npos;
    const auto it = std::search(all.begin() + static_cast<std::ptrdiff_t>(from), all.end(), part.begin(), part.end());
    return it == all.end() ? std::string::npos : static_cast<std::size_t>(it - all.begin());
}

std::size_t CountOf(const std::vector<std::uint8_t>& all, const std::vector<std::uint8_t>& part)
{
    std::size_t count = 0;
    // Restarting one byte after each match also counts overlapping matches: 00 00 is found twice
    // in 00 00 00.
    for (std::size_t at = Find(all, part); at != std::string::npos; at = Find(all, part, at + 1))
        ++count;
    return count;
}

// A print test on the virtual printer with a fixed dither seed.
class PatternTest : public ::testing::Test {
protected:
    // Received holds every byte the printer has got. Reader exposes the decoder's state, including
    // the current page before any form feed.
    const std::vector<std::uint8_t>& Received() { return rig.Printer().ReceivedData(); }
    const StreamInterpreter& Reader() { return rig.Printer().Interpreter(); }

    PrintingRig rig;
    // The dither test replays this same seed to predict every byte.
    SeededRandom random{12345};
};

// ---------------------------------------------------------------------------
// Byte for byte

// The head angular pattern: caption, Gray strokes every fourth line, line
// home, Light Magenta strokes two lines and 54 bytes further, paper on.
TEST_F(PatternTest, HeadAngularStreamIsExact)
{
    // On lines where line % 4 is 0, Gray strokes are ten groups of 72 0xFF and 36 0x00 bytes, then
    // 63 0xFF: 10 × 108 + 63 = 1143, the declared width. Blank lines are nine runs of 127, also
    // 1143.
    Stream s;
    s.Caption("Head Angular(Gray-Light Magenta)").NL(1).H(10, 1, 10, 1).D(360, 2, 1).B(GRAY, 2, 1143, 96);
    for (int line = 0; line < 96; ++line) {
        if (line % 4 == 0) {
            for (int i = 0; i < 10; ++i)
                s.R(72, 0xFF).R(36, 0x00);
            s.R(63, 0xFF);
        } else {
            s.Rs(9, 127, 0x00);
        }
    }
    // The Light Magenta strokes fall on lines where line % 4 is 2. They are shifted by a 54-byte
    // lead, so 54 + 1080 + 9 = 1143.
    s.L().B(LIGHT_MAGENTA, 2, 1143, 96);
    for (int line = 0; line < 96; ++line) {
        if (line % 4 == 2) {
            s.R(54, 0x00);
            for (int i = 0; i < 10; ++i)
                s.R(72, 0xFF).R(36, 0x00);
            s.R(9, 0xFF);
        } else {
            s.Rs(9, 127, 0x00);
        }
    }
    s.V(195).I();

    ASSERT_EQ(rig.patterns.PrintHeadAngularPattern(), RC_OK);
    // Comparing hex strings makes a mismatch show the differing bytes as readable text.
    EXPECT_EQ(Hex(Received()), Hex(s.bytes));
    // The example's own figures: a 33-byte caption and a 31-byte header.
    EXPECT_EQ(Hex({Received().begin() + 33, Received().begin() + 35}), "0D0A");
    // The header is I (2) + 6 + U (6) + 3 + 7 + 7 = 31 bytes. So after the 33-byte caption and CR
    // LF, the D command starts at 33 + 2 + 31 = 66, with 360 sent as 68 01.
    EXPECT_EQ(Hex({Received().begin() + 66, Received().begin() + 75}), "1B2844040068010201");
    EXPECT_EQ(Hex({Received().end() - 9, Received().end()}), "1B28760200C3001B40");
    // Nothing may remain in the raster writer's buffer once the pattern returns.
    EXPECT_EQ(rig.raster.Count(), 0u);
}

// The first dot pattern is one 96-byte run for 96 one-byte lines and ejects
// its own sheet.
TEST_F(PatternTest, FirstDotPatternIsOneRunAndAFormFeed)
{
    Stream s;
    s.H(10, 1, 10, 1).D(1440, 8, 4).B(BLACK, 2, 1, 96).Raw({0xA1, 0xC0}).I().Raw({0x0C});

    ASSERT_EQ(rig.patterns.PrintFirstDotPattern(), RC_OK);
    EXPECT_EQ(Hex(Received()), Hex(s.bytes));
    // The pattern's own 0x0C puts the page in the tray without a form feed from the test.
    EXPECT_EQ(rig.Printer().Tray().Count(), 1u);
}

// A PW mark is one 33-byte column of 0x03 that moves right with the step;
// only the second mark of a step (stay 0) moves the paper on.
TEST_F(PatternTest, PwMarkStreamIsExact)
{
    struct Row {
        const char* name;
        int step;
        int stay;
    };
    const Row rows[] = {{"step 17, stay 0", 17, 0}, {"step 1, stay 1", 1, 1}, {"step 8, stay 0", 8, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintingRig local;
        Stream s;
        s.H(10, 0, 10, 0).D(360, 2, 1).B(BLACK, 2, 33, 96);
        for (int line = 0; line < 96; ++line) {
            if (line < 8 || line > 87)
                s.R(33, 0x00);
            else
                s.R(row.step + 12, 0x00).R(1, 0x03).R(20 - row.step, 0x00);
        }
        // The paper moves 81 only when stay is 0.
        if (row.stay == 0)
            s.V(81);
        s.I();
        // A fresh rig per row keeps each row's bytes apart from the other rows and from the
        // fixture's rig.
        ASSERT_EQ(local.patterns.PrintPwMark(row.step, row.stay), RC_OK);
        EXPECT_EQ(Hex(local.Printer().ReceivedData()), Hex(s.bytes));
    }
    // The worked example: lines 8-87 read F(29 x 00), F(1 x 03), F(3 x 00).
    ASSERT_EQ(rig.patterns.PrintPwMark(17, 0), RC_OK);
    // For step 17, R(29) gives E4, R(1) gives 00 and R(3) gives FE, so the line is E4 00 00 03 FE
    // 00. It must appear once for each of the 80 marked lines.
    const std::vector<std::uint8_t> line8 = Bytes({0xE4, 0x00, 0x00, 0x03, 0xFE, 0x00});
    EXPECT_EQ(CountOf(Received(), line8), 80u);
    // V(81) is 51 00, then I.
    EXPECT_EQ(Hex({Received().end() - 9, Received().end()}), "1B2876020051001B40");
}

// The dot check pattern's last row is Yellow alone, once per pass, at the
// three dot types' places; rows 1 and 2 hold three colours each.
TEST_F(PatternTest, DotCheckYellowRowIsExact)
{
    // The expected bytes cover only the Yellow row: two passes, each a header followed by one
    // block per dot type, at X 0, 500 and 1000.
    Stream s;
    for (int pass = 0; pass < 2; ++pass) {
        s.H(10, 1, 10, 1);
        const int dotTypes[] = {10, 11, 13};
        for (int q = 0; q < 3; ++q) {
            // Dot type 13 uses 0x55 where the other two use 0xFF.
            const int on = dotTypes[q] == 13 ? 0x55 : 0xFF;
            s.H(10, 1, dotTypes[q], 1).X(500 * q).D(720, 4, 2).B(YELLOW, 2, 125, 96);
            // Even lines are 62 on and 63 off; odd lines are 62 off, 62 on and 1 off. Both come to
            // 125 bytes, the declared width.
            for (int line = 0; line < 96; ++line) {
                if (line % 2 == 0)
                    s.R(62, on).R(63, 0x00);
                else
                    s.R(62, 0x00).R(62, on).R(1, 0x00);
            }
        }
        // Each pass ends with a 192-unit move, and the row ends with 8 more.
        s.V(192);
    }
    s.V(8).I();

    ASSERT_EQ(rig.patterns.PrintDotCheckPattern(), RC_OK);
    const std::vector<std::uint8_t>& all = Received();
    ASSERT_GE(all.size(), s.bytes.size());
    // Only the end of the stream is compared, so the first two rows are checked below through
    // their decoded bands.
    EXPECT_EQ(Hex({all.end() - static_cast<std::ptrdiff_t>(s.bytes.size()), all.end()}), Hex(s.bytes));

    const std::vector<PrintedBand>& bands = Reader().CurrentPage().Bands();
    // 7 colours × 3 dot types × 2 passes = 42 bands. Each of the first two rows holds 3 colours ×
    // 3 × 2 = 18.
    ASSERT_EQ(bands.size(), 42u);
    const std::vector<std::uint8_t> rowColors[] = {{BLACK, GRAY, CYAN}, {MAGENTA, LIGHT_MAGENTA, LIGHT_CYAN}, {YELLOW}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // i / 18 picks the row: bands 0-17 fall in row 1 and 18-35 in row 2. Bands 36-41 would
        // give index 2 anyway; the min caps any later index at the Yellow row.
        const auto& colors = rowColors[std::min<std::size_t>(i / 18, 2)];
        EXPECT_NE(std::find(colors.begin(), colors.end(), bands[i].color), colors.end()) << "band " << i;
    }
}

// Nine trial PF values, -4 to 4, each followed by command 0x50 before its
// bands; the caption is on its way before the first one.
TEST_F(PatternTest, PFAdjustSendsTrialValuesBeforeEachStep)
{
    // Nine steps, each a PF-value command followed by command 0x50, give 18 records.
    ASSERT_EQ(rig.patterns.PrintPFAdjustPattern(rig.factory, random), RC_OK);
    const std::vector<std::uint8_t>& all = Received();
    const std::vector<FactoryCommandRecord>& commands = Reader().FactoryCommands();
    ASSERT_EQ(commands.size(), 18u);
    // The caption is 9 spaces, PF Adjust, CR and its 0x00, 20 bytes, so the first factory command
    // begins at offset 20.
    EXPECT_EQ(Hex({all.begin(), all.begin() + 20}), Hex(Stream().Caption("         PF Adjust\r").bytes));
    EXPECT_EQ(commands[0].offset, 20u);

    std::size_t searchFrom = 0;
    for (int step = 0; step < 9; ++step) {
        const int v = step - 4;
        SCOPED_TRACE("PF value " + std::to_string(v));
        const FactoryCommandRecord& pf = commands[2 * step];
        const FactoryCommandRecord& c50 = commands[2 * step + 1];
        EXPECT_EQ(pf.code, 0x04);
        EXPECT_EQ(pf.arguments, Bytes({v}));
        EXPECT_EQ(c50.code, 0x50);
        // A PF-value frame is 11 bytes, so 0x50 follows it directly. The 0x50 frame is 10 bytes,
        // so the step's first header starts at c50.offset + 10 with I.
        EXPECT_EQ(c50.offset, pf.offset + 11);
        // The step's first header follows command 0x50 directly.
        EXPECT_EQ(Hex({all.begin() + static_cast<std::ptrdiff_t>(c50.offset + 10),
                       all.begin() + static_cast<std::ptrdiff_t>(c50.offset + 12)}),
                  "1B40");

        // The number is padded with NUL bytes to four: -4 becomes 2D 34 00 00, and 0 becomes 30 00
        // 00 00.
        std::string number = std::to_string(v);
        number.resize(4, '\0');
        const std::vector<std::uint8_t> label =
            Stream().I().Text(std::string(15, ' ')).Text(number).Raw({0x0D}).I().bytes;
        const std::size_t at = Find(all, label, searchFrom);
        ASSERT_NE(at, std::string::npos);
        EXPECT_GT(at, c50.offset);
        // Each label must fall after its own 0x50 and before the next step's PF command. The last
        // label must end the stream.
        if (step < 8)
            EXPECT_LT(at, commands[2 * step + 2].offset);
        else
            EXPECT_EQ(at + label.size(), all.size());
        // Searching on from just past the last label makes the nine labels match in order.
        searchFrom = at + 1;
    }
    // The worked example: 15 spaces, 2D 34 00 00 and 0D.
    EXPECT_NE(Find(all, Concat({std::vector<std::uint8_t>(15, 0x20), Bytes({0x2D, 0x34, 0x00, 0x00, 0x0D})})),
              std::string::npos);
    // Four Cyan bands per step: 9 × 4 = 36.
    EXPECT_EQ(Reader().CurrentPage().BandsOfColor(CYAN).size(), 36u);
}

// The dither bytes are the generator's draws modulo 5 into F7 BD EF 7B DE,
// one per byte in line order; the blank top of the upper patch draws none.
TEST_F(PatternTest, PFDitherFollowsTheSeededGenerator)
{
    ASSERT_EQ(rig.patterns.PrintPFCheckPattern(random), RC_OK);
    // The fixture's random, seeded 12345, feeds the pattern; replay starts from the same seed to
    // predict each byte.
    const auto bands = Reader().CurrentPage().BandsOfColor(CYAN);
    ASSERT_EQ(bands.size(), 4u);
    SeededRandom replay(12345);
    static constexpr std::uint8_t dither[] = {0xF7, 0xBD, 0xEF, 0x7B, 0xDE};
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const PrintedBand& band = *bands[b];
        const std::size_t firstDithered = band.lines == 96 ? 64 : 0;
        for (std::size_t line = 0; line < band.lines; ++line) {
            for (std::size_t column = 0; column < 120; ++column) {
                const std::uint8_t expected =
                    line < firstDithered ? 0x00 : dither[static_cast<std::size_t>(replay.Next() % 5)];
                ASSERT_EQ(band.ByteAt(line, column), expected)
                    << "band " << b << " line " << line << " byte " << column;
            }
        }
    }
    // Another seed gives another patch.
    PrintingRig other;
    SeededRandom otherSeed(54321);
    ASSERT_EQ(other.patterns.PrintPFCheckPattern(otherSeed), RC_OK);
    // Comparing the first band's runs is enough to show the seed reaches the output.
    EXPECT_NE(other.Printer().Interpreter().CurrentPage().BandsOfColor(CYAN)[0]->runs, bands[0]->runs);
}

// Bi-D pattern for VSD2 with stored 10 / -3: trials 8/-5, 10/-3, 12/-1, each
// printed in its data line, then the stored values go back to the printer.
TEST_F(PatternTest, BidAdjustSendsTrialsDataLinesAndTheStoredValues)
{
    ASSERT_EQ(rig.patterns.PrintBidAdjustPattern(rig.factory, DOT_VSD2, 10, -3), RC_OK);
    const std::vector<FactoryCommandRecord>& commands = Reader().FactoryCommands();
    struct Sent {
        int head;
        int value;
    };
    // Pairs in send order: head 1, then head 2, for each trial, and finally the stored pair.
    const Sent expected[] = {{1, 8}, {2, -5}, {1, 10}, {2, -3}, {1, 12}, {2, -1}, {1, 10}, {2, -3}};
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE("command " + std::to_string(i));
        EXPECT_EQ(commands[i].code, 0x00);
        // Each command's arguments are 0x02, the head, and the value as a little-endian 16-bit
        // number: -5 gives FB FF and 10 gives 0A 00.
        EXPECT_EQ(commands[i].arguments,
                  Bytes({0x02, expected[i].head, expected[i].value & 0xFF, expected[i].value < 0 ? 0xFF : 0x00}));
    }

    // A number field is five bytes: the text, a NUL, space padding, and a NUL forced into the last
    // byte. 8 becomes '8' 00 ' ' ' ' 00, and -5 becomes '-' '5' 00 ' ' 00.
    const auto field = [](std::string_view text) {
        std::string bytes(text);
        bytes += '\0';
        bytes.resize(5, ' ');
        bytes[4] = '\0';
        return bytes;
    };
    const std::vector<std::uint8_t>& all = Received();
    const std::pair<const char*, const char*> lines[] = {{"8", "-5"}, {"10", "-3"}, {"12", "-1"}};
    for (std::size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(std::string("data line ") + lines[t].first);
        const std::vector<std::uint8_t> line = Stream()
                                                   .Caption("            data = ")
                                                   .Text(field(lines[t].first))
                                                   .Caption("            ")
                                                   .Caption("            data = ")
                                                   .Text(field(lines[t].second))
                                                   .NL(1)
                                                   .bytes;
        // 20 + 5 + 13 + 20 + 5 + 2 is two 19-character captions with their 0x00, two fields, the
        // 12-space caption with its 0x00, and CR LF.
        ASSERT_EQ(line.size(), 20u + 5 + 13 + 20 + 5 + 2);
        const std::size_t at = Find(all, line);
        ASSERT_NE(at, std::string::npos);
        // After its trial values, before the next trial's.
        EXPECT_GT(at, commands[2 * t + 1].offset);
        // The data line for trial t must lie between that trial's head-2 command and the next
        // trial's head-1 command.
        EXPECT_LT(at, commands[2 * t + 2].offset);
    }
    // The caption, and the number fields' fixed layout for a short value.
    EXPECT_EQ(Hex({all.begin(), all.begin() + 16}), Hex(Stream().Caption("Variable2 DOT").NL(1).bytes));
    // A short value keeps the fixed five-byte layout: 8 is followed by NUL, two spaces and NUL.
    EXPECT_NE(Find(all, Bytes({'8', 0x00, ' ', ' ', 0x00})), std::string::npos);

    // The printer holds the stored values again (VSD2: black 0x61, colour 0x65).
    EXPECT_EQ(rig.Printer().ReadEeprom(0x61), 10);
    // -3 reads back as its low byte, 0xFD.
    EXPECT_EQ(rig.Printer().ReadEeprom(0x65), 0xFD);
}

// What a Bi-D pattern changes with the dot type: passes, mark byte, bits,
// horizontal step and, for VSD4 only, the extended unit after every header.
TEST_F(PatternTest, BidPatternsFollowTheDotTypeSettings)
{
    struct Row {
        const char* name;
        BidDotType dotType;
        int dotByte;
        std::size_t passes;
        int mark;
        int bits;
        int h;
        bool extended;
    };
    // The dotByte values match Stream::H's map. Only VSD4 has four passes, a 0x40 mark, one bit
    // per pixel, h = 2 and the extended unit.
    const Row rows[] = {
        {"VSD1", DOT_VSD1, 0x12, 2, 0xC0, 2, 4, false},
        {"VSD2", DOT_VSD2, 0x11, 2, 0xC0, 2, 4, false},
        {"VSD2'", DOT_VSD2D, 0x13, 2, 0xC0, 2, 4, false},
        {"VSD4", DOT_VSD4, 0x10, 4, 0x40, 1, 2, true},
    };
    for (const Row& row : rows) {
        for (const bool check : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (check ? " check block" : " adjust pattern"));
            PrintingRig local;
            // The adjust pattern is given stored values 0 and 0; the check block takes no values.
            const ResultCode rc = check ? local.patterns.PrintBidCheckBlock(row.dotType)
                                        : local.patterns.PrintBidAdjustPattern(local.factory, row.dotType, 0, 0);
            ASSERT_EQ(rc, RC_OK);
            // Flushes anything the pattern left in the raster writer before the bytes are counted.
            ASSERT_EQ(local.raster.SendBuffer(), RC_OK);
            const std::vector<std::uint8_t>& all = local.Printer().ReceivedData();
            // The check block prints one trial and the adjust pattern three. For the VSD4 adjust
            // pattern that means 3 × 4 × 4 = 48 headers.
            const std::size_t trials = check ? 1 : 3;
            // Two headers per pass in the black block and two in the colour block.
            const std::size_t headers = trials * row.passes * 4;
            const std::vector<std::uint8_t> header = Stream().I().Raw({0x1B, 0x28, 0x47, 0x01, 0x00, 0x01}).bytes;
            EXPECT_EQ(CountOf(all, header), headers);
            const std::vector<std::uint8_t> dotSize = Bytes({0x1B, 0x28, 0x65, 0x02, 0x00, 0x00, row.dotByte});
            std::size_t extended = 0;
            for (const int k : {1, 2}) {
                // Each header ends with the dot byte and then k = 1 or k = 2, and half the headers
                // use each.
                std::vector<std::uint8_t> tail = Concat({dotSize, Bytes({0x1B, 0x28, 0x4B, 0x02, 0x00, 0x00, k})});
                EXPECT_EQ(CountOf(all, tail), headers / 2);
                // A header counts as extended only when UX directly follows its k byte.
                extended += CountOf(all, Concat({tail, Stream().UX().bytes}));
            }
            EXPECT_EQ(extended, row.extended ? headers : 0u);
            // D(1440, 8, h) must appear exactly once per header.
            EXPECT_EQ(CountOf(all, Stream().D(1440, 8, row.h).bytes), headers);
            // Only the check block's black passes return to the line start.
            EXPECT_EQ(CountOf(all, Stream().L().bytes), check ? row.passes : 0u);

            const PrintedPage& page = local.Printer().Interpreter().CurrentPage();
            // Black bands come twice per pass and trial; Magenta and Cyan once each.
            EXPECT_EQ(page.BandsOfColor(BLACK).size(), trials * row.passes * 2);
            EXPECT_EQ(page.BandsOfColor(MAGENTA).size(), trials * row.passes);
            EXPECT_EQ(page.BandsOfColor(CYAN).size(), trials * row.passes);
            // Every band carries the row's bits and dot byte, and each of its runs is either blank
            // or the row's mark.
            for (const PrintedBand& band : page.Bands()) {
                EXPECT_EQ(band.bits, row.bits);
                EXPECT_EQ(band.dotSize, row.dotByte);
                for (const RasterRun& run : band.runs)
                    EXPECT_TRUE(run.value == 0x00 || run.value == row.mark) << int{run.value};
            }
        }
    }
}

// How each pattern starts (caption, first settings, first data) and ends
// (the last moves before the printer is initialised), byte for byte.
TEST(PatternEndsTest, EachPatternStartsAndEndsAsDescribed)
{
    // Encodes a Bi-D factory frame: the head, then the value's low byte and a sign byte, 0xFF for
    // negative values. For example, -6 gives FA FF.
    const auto factoryBid = [](int head, int value) {
        return Stream().Raw({0x1B, 0x7C, 0x00, 0x09, 0x00, 0x4D, 0x27, 0x00, 0xFF, 0x00, 0x01, head, value & 0xFF,
                             value < 0 ? 0xFF : 0x00});
    };
    struct Row {
        const char* name;
        std::function<ResultCode(PrintingRig&)> print;
        Stream head;
        Stream tail;
    };
    // Each row gives the bytes a pattern must start with and the bytes it must end with; the
    // middle is not checked here. For BidAdjust with stored 4 and -4, the first trial sent is 2
    // and -6, each stored value minus 2.
    const Row rows[] = {
        {"Beta", [](PrintingRig& r) { return r.patterns.PrintBetaPattern(); },
         Stream().H(10, 1, 10, 1).D(360, 2, 1).B(BLACK, 2, 380, 96).Rs(3, 125, 0xFF).R(5, 0x00),
         Stream().Rs(3, 125, 0xFF).R(5, 0x00).V(1).V(200).I()},
        {"DotCheck", [](PrintingRig& r) { return r.patterns.PrintDotCheckPattern(); },
         Stream().H(10, 1, 10, 1).H(10, 1, 10, 1).X(0).D(720, 4, 2).B(BLACK, 2, 125, 96).R(62, 0xFF).R(63, 0x00),
         Stream().R(62, 0x00).R(62, 0x55).R(1, 0x00).V(192).V(8).I()},
        {"PFCheck",
         [](PrintingRig& r) {
             // The expected head and tail hold no dithered bytes, so this seed does not change
             // them.
             SeededRandom random(3);
             return r.patterns.PrintPFCheckPattern(random);
         },
         Stream().Caption("PF Adjust").Raw({0x0D}).H(10, 1, 10, 1).X(720).D(360, 2, 1).B(CYAN, 2, 120, 96).R(120, 0),
         Stream().V(1).I().NL(2)},
        {"BidAdjust VSD1 (4, -4)",
         [](PrintingRig& r) { return r.patterns.PrintBidAdjustPattern(r.factory, DOT_VSD1, 4, -4); },
         Stream()
             .Caption("Variable1 DOT")
             .NL(1)
             .Then(factoryBid(1, 2))
             .Then(factoryBid(2, -6))
             .Caption("            data = ")
             .Text("2")
             .Raw({0x00, ' ', ' ', 0x00}),
         Stream().Bars(24, 0xC0).R(100, 0x00).V(1).U(10).V(195).I().NL(1)},
        {"BidCheckBlock VSD2'", [](PrintingRig& r) { return r.patterns.PrintBidCheckBlock(DOT_VSD2D); },
         Stream().Caption("Bi-D Variable2' DOT\r").H(10, 1, 12, 0).D(1440, 8, 4).B(BLACK, 2, 1140, 96).Rs(9, 120, 0),
         Stream().Rs(9, 120, 0x00).R(60, 0x00).V(1).U(10).V(160).I()},
        {"HorizontalAlignment", [](PrintingRig& r) { return r.patterns.PrintHorizontalAlignment(); },
         Stream().Caption("Horizontal Alignment\r\n").H(5, 1, 10, 1).D(1440, 8, 4).B(BLACK, 2, 100, 96).Bars(10, 0xC0),
         Stream().Bars(10, 0x40).U(5).X(50).L().UX().V(1).V(410).V(410).I()},
        {"Retsukanzure", [](PrintingRig& r) { return r.patterns.PrintRetsukanzure(); },
         Stream().Caption("Retsukanzure").Raw({0x0D}).H(10, 1, 10, 1).D(1440, 8, 4).B(BLACK, 2, 100, 96).R(100, 0),
         Stream().R(100, 0x00).X(25).V(1).V(200).I()},
        {"UniD", [](PrintingRig& r) { return r.patterns.PrintUniDPattern(); },
         Stream().Caption("Uni-D").Raw({0x0D}).H(10, 1, 10, 0).D(360, 2, 1).B(BLACK, 2, 240, 48).Rs(2, 120, 0),
         Stream().Bars(24, 0xC0).L().V(1).V(97).I()},
        {"InclinedCarriage", [](PrintingRig& r) { return r.patterns.PrintInclinedCarriagePattern(); },
         Stream()
             .Caption("Inclined Carridge\r\n")
             .H(10, 1, 10, 1)
             .D(360, 2, 1)
             .B(BLACK, 2, 1142, 96)
             .R(8, 0xCC)
             .R(8, 0x00)
             .R(8, 0xCC)
             .Rs(3, 8, 0x00)
             .Rs(3, 125, 0x00)
             .R(124, 0x00),
         Stream().R(8, 0xCC).L().V(0).Raw({0x1B, 0x55, 0x00}).V(96).V(110).I()},
        {"PwBand", [](PrintingRig& r) { return r.patterns.PrintPwBand(); },
         Stream().H(10, 0, 10, 0).D(360, 2, 1).B(BLACK, 2, 720, 96).Rs(6, 120, 0x00), Stream().Rs(6, 120, 0x00).I()},
        {"HeadCheck",
         [](PrintingRig& r) {
             // HeadCheck is driven through a TPCheckPattern built on the rig's raster writer, not
             // through rig.patterns.
             TPCheckPattern check(r.raster);
             return check.PrintHeadCheck();
         },
         Stream().Caption("Horizontal Alignment\r\n").H(5, 1, 10, 1),
         Stream().Bars(24, 0xC0).L().V(1).V(97).I().Raw({0x0C})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrintingRig rig;
        ASSERT_EQ(row.print(rig), RC_OK);
        ASSERT_EQ(rig.raster.SendBuffer(), RC_OK);
        std::vector<std::uint8_t> all = rig.Printer().ReceivedData();
        // The Bi-D pattern ends with the stored values, sent as factory commands.
        if (std::string_view(row.name).starts_with("BidAdjust")) {
            // The stored values 4 and -4 are sent last. After they are checked they are cut off,
            // so the tail check sees the pattern's own last bytes.
            const std::vector<std::uint8_t> last = Stream().Then(factoryBid(1, 4)).Then(factoryBid(2, -4)).bytes;
            ASSERT_GE(all.size(), last.size());
            EXPECT_EQ(Hex({all.end() - static_cast<std::ptrdiff_t>(last.size()), all.end()}), Hex(last));
            all.resize(all.size() - last.size());
        }
        // The stream must be long enough for the head and tail to be compared without overlap.
        ASSERT_GE(all.size(), row.head.bytes.size() + row.tail.bytes.size());
        EXPECT_EQ(Hex({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(row.head.bytes.size())}),
                  Hex(row.head.bytes));
        EXPECT_EQ(Hex({all.end() - static_cast<std::ptrdiff_t>(row.tail.bytes.size()), all.end()}),
                  Hex(row.tail.bytes));
    }
}

// ---------------------------------------------------------------------------
// Every generator on the virtual printer

struct Expectation {
    const char* name;
    std::function<ResultCode(PrintingRig&, SeededRandom&)> print;
    // When false, the suite sends a form feed itself so the page reaches the tray.
    bool ejects; // ends with its own form feed
    std::map<std::uint8_t, std::size_t> bands; // colour byte -> count
    std::vector<std::string> texts; // text lines, in order, that must appear
    // Extra checks on the printed page; nullptr skips them.
    std::function<void(const PrintedPage&)> layout;
};

// gtest uses this overload to print a parameter, so failures name the row instead of dumping its
// bytes.
void PrintTo(const Expectation& e, std::ostream* os)
{
    *os << e.name;
}

// The x of each band of this colour, in page order, in the units in force when it was printed.
std::vector<std::int64_t> XsOf(const PrintedPage& page, std::uint8_t color)
{
    std::vector<std::int64_t> xs;
    for (const PrintedBand* band : page.BandsOfColor(color))
        xs.push_back(band->x);
    return xs;
}

// Each of the seven colours expected n times.
std::map<std::uint8_t, std::size_t> Each(std::size_t n)
{
    return {{BLACK, n}, {MAGENTA, n}, {CYAN, n}, {YELLOW, n}, {GRAY, n}, {LIGHT_MAGENTA, n}, {LIGHT_CYAN, n}};
}

const Expectation EXPECTATIONS[] = {
    {"Beta",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBetaPattern(); },
     false,
     Each(2),
     {},
     [](const PrintedPage& page) {
         // Columns at 0, 1520 and 3040; each row well below the one before.
         EXPECT_EQ(XsOf(page, BLACK), (std::vector<std::int64_t>{0, 0}));
         EXPECT_EQ(XsOf(page, CYAN), (std::vector<std::int64_t>{1520, 1520}));
         EXPECT_EQ(XsOf(page, LIGHT_MAGENTA), (std::vector<std::int64_t>{3040, 3040}));
         EXPECT_EQ(XsOf(page, YELLOW), (std::vector<std::int64_t>{0, 0}));
         // The first Gray band lies 202 units below the first Black one; the second Black pass
         // lies only one unit below the first.
         EXPECT_EQ(page.BandsOfColor(GRAY)[0]->y - page.BandsOfColor(BLACK)[0]->y, 202);
         EXPECT_EQ(page.BandsOfColor(BLACK)[1]->y - page.BandsOfColor(BLACK)[0]->y, 1);
     }},
    {"DotCheck",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintDotCheckPattern(); },
     false,
     Each(6),
     {},
     [](const PrintedPage& page) {
         // In both passes, the blocks lie 500 units apart, starting from 1520 for Gray and from 0
         // for Yellow.
         EXPECT_EQ(XsOf(page, GRAY), (std::vector<std::int64_t>{1520, 2020, 2520, 1520, 2020, 2520}));
         EXPECT_EQ(XsOf(page, YELLOW), (std::vector<std::int64_t>{0, 500, 1000, 0, 500, 1000}));
         // Two passes 192 apart, then 8 more to the next row.
         EXPECT_EQ(page.BandsOfColor(BLACK)[3]->y - page.BandsOfColor(BLACK)[0]->y, 192);
         // 392 = 192 + 192 + 8: two passes of 192, then the 8 to the next row.
         EXPECT_EQ(page.BandsOfColor(MAGENTA)[0]->y - page.BandsOfColor(BLACK)[0]->y, 392);
     }},
    {"HeadAngular",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintHeadAngularPattern(); },
     false,
     {{GRAY, 1}, {LIGHT_MAGENTA, 1}},
     {"Head Angular(Gray-Light Magenta)"},
     [](const PrintedPage& page) {
         // On the same lines of paper, both from the left edge.
         EXPECT_EQ(page.Bands()[0].at, page.Bands()[1].at);
         EXPECT_EQ(page.Bands()[0].x, 0);
     }},
    {"PFAdjust",
     [](PrintingRig& r, SeededRandom& random) { return r.patterns.PrintPFAdjustPattern(r.factory, random); },
     false,
     {{CYAN, 36}},
     {"         PF Adjust", "               -4", "               0", "               4"},
     [](const PrintedPage& page) {
         const auto xs = XsOf(page, CYAN);
         // Within each step's four bands, the first two lie at 720 and the next two at 864.
         for (std::size_t i = 0; i < xs.size(); ++i)
             EXPECT_EQ(xs[i], i % 4 < 2 ? 720 : 864) << i;
     }},
    {"PFCheck",
     [](PrintingRig& r, SeededRandom& random) { return r.patterns.PrintPFCheckPattern(random); },
     false,
     {{CYAN, 4}},
     {"PF Adjust"},
     [](const PrintedPage& page) {
         const auto bands = page.BandsOfColor(CYAN);
         // The lower patch starts 191 units below the upper one's second pass.
         EXPECT_EQ(bands[2]->y - bands[1]->y, 191);
         EXPECT_EQ(bands[1]->y - bands[0]->y, 1);
         // The lower patch's bands have 32 lines, which is how the dither test tells them from the
         // 96-line upper ones.
         EXPECT_EQ(bands[2]->lines, 32);
     }},
    {"BidAdjust VSD1",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidAdjustPattern(r.factory, DOT_VSD1, 4, -4); },
     false,
     {{BLACK, 12}, {MAGENTA, 6}, {CYAN, 6}},
     {"Variable1 DOT"},
     [](const PrintedPage& page) {
         // A pass's forward and backward halves are put on the same lines
         // (the first trial's backward half lands elsewhere: the printer's
         // stored value, not this trial, straightens it).
         const auto black = page.BandsOfColor(BLACK);
         EXPECT_EQ(black[0]->commanded, black[1]->commanded);
         EXPECT_EQ(black[2]->y - black[0]->y, 1);
     }},
    {"BidAdjust VSD4",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidAdjustPattern(r.factory, DOT_VSD4, 0, 0); },
     false,
     {{BLACK, 24}, {MAGENTA, 12}, {CYAN, 12}},
     {"Variable4 DOT"},
     nullptr},
    {"BidCheckBlock VSD2'",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidCheckBlock(DOT_VSD2D); },
     false,
     {{BLACK, 4}, {MAGENTA, 2}, {CYAN, 2}},
     {"Bi-D Variable2' DOT"},
     [](const PrintedPage& page) {
         const auto black = page.BandsOfColor(BLACK);
         const auto magenta = page.BandsOfColor(MAGENTA);
         // Line home puts the backward half under the forward one.
         EXPECT_EQ(black[1]->x, 0);
         // The first two Black bands share one y.
         EXPECT_EQ(black[0]->y, black[1]->y);
         // Two one-unit passes, then 97 units down to the colour block.
         EXPECT_EQ(magenta[0]->y - black[3]->y, 98);
     }},
    {"BidCheckBlock VSD4",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintBidCheckBlock(DOT_VSD4); },
     false,
     {{BLACK, 8}, {MAGENTA, 4}, {CYAN, 4}},
     {"Bi-D Variable4 DOT"},
     nullptr},
    {"HorizontalAlignment",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintHorizontalAlignment(); },
     false,
     Each(8),
     {"Horizontal Alignment"},
     [](const PrintedPage& page) {
         // Seven colours side by side in each row, left to right.
         for (std::size_t row = 0; row < 8; ++row) {
             // Bands are in send order, seven per row, so row * 7 + i indexes colour i of a row.
             for (std::size_t i = 1; i < 7; ++i) {
                 const PrintedBand& left = page.Bands()[row * 7 + i - 1];
                 const PrintedBand& right = page.Bands()[row * 7 + i];
                 EXPECT_GT(right.at.x, left.at.x) << row << "/" << i;
                 EXPECT_EQ(right.at.y, left.at.y) << row << "/" << i;
             }
         }
         EXPECT_EQ(page.Bands()[0].bits, 2);
         // Band 55 lies in the last row, printed at one bit per pixel.
         EXPECT_EQ(page.Bands()[55].bits, 1);
         // Rows step 1/360 inch (VSD1, VSD2) or 1/1440 (VSD4); sets 410 units apart.
         const std::int64_t steps[] = {40, 8240, 40, 8240, 10, 10, 10};
         // 8240 = 40 + 410 × 20: one 1/360-inch row step plus a 410-unit move at 20 page points
         // per unit. 10 is one 1/1440-inch step.
         for (std::size_t row = 1; row < 8; ++row)
             EXPECT_EQ(page.Bands()[row * 7].at.y - page.Bands()[(row - 1) * 7].at.y, steps[row - 1]) << row;
         // 50 units of 1/720 inch between neighbours.
         EXPECT_EQ(page.Bands()[1].at.x - page.Bands()[0].at.x, page.Bands()[0].Width() + 50 * 20);
     }},
    {"Retsukanzure",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintRetsukanzure(); },
     false,
     {{BLACK, 12}, {GRAY, 2}, {CYAN, 2}, {LIGHT_CYAN, 2}, {MAGENTA, 2}, {LIGHT_MAGENTA, 2}, {YELLOW, 2}},
     {"Retsukanzure"},
     [](const PrintedPage& page) {
         // Six black blocks, then the colours again from the left.
         const auto& bands = page.Bands();
         // 400 pixels of 1/360 inch and 25 units between blocks.
         for (std::size_t i = 0; i < 12; ++i)
             EXPECT_EQ(bands[i].x, 425 * static_cast<std::int64_t>(i % 6)) << i;
         // The first colour band starts at the same y as the first Black block and is Gray.
         EXPECT_EQ(bands[6].at.y, bands[0].at.y);
         EXPECT_EQ(bands[6].color, GRAY);
     }},
    {"FirstDot",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintFirstDotPattern(); },
     true,
     {{BLACK, 1}},
     {},
     nullptr},
    {"UniD",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintUniDPattern(); },
     false,
     {{BLACK, 4}},
     {"Uni-D"},
     [](const PrintedPage& page) {
         EXPECT_EQ(page.Bands()[0].lines, 48);
         EXPECT_EQ(page.Bands()[1].lines, 72);
         EXPECT_EQ(page.Bands()[0].ByteAt(23, 0), 0x00);
         EXPECT_EQ(page.Bands()[0].ByteAt(24, 0), 0xC0);
         EXPECT_EQ(page.Bands()[1].ByteAt(47, 0), 0x00);
         EXPECT_EQ(page.Bands()[1].ByteAt(48, 230), 0xC0);
         EXPECT_EQ(page.Bands()[1].at, page.Bands()[0].at);
     }},
    {"InclinedCarriage",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintInclinedCarriagePattern(); },
     false,
     {{BLACK, 6}},
     {"Inclined Carridge"},
     [](const PrintedPage& page) {
         const auto& bands = page.Bands();
         // The second band runs in the other direction on the same lines. The next row lies 96
         // units lower.
         EXPECT_EQ(bands[0].direction, 1);
         EXPECT_EQ(bands[1].direction, 0);
         EXPECT_EQ(bands[1].y, bands[0].y);
         EXPECT_EQ(bands[2].y - bands[0].y, 96);
         // Row 1 fills cell 2 then cell 5; rows 0 and 2 cells 1, 3 then 4, 6.
         EXPECT_EQ(bands[0].ByteAt(0, 0), 0xCC);
         EXPECT_EQ(bands[0].ByteAt(0, 16), 0xCC);
         EXPECT_EQ(bands[1].ByteAt(0, 24), 0xCC);
         EXPECT_EQ(bands[2].ByteAt(0, 8), 0xCC);
         EXPECT_EQ(bands[3].ByteAt(0, 32), 0xCC);
         EXPECT_EQ(bands[5].ByteAt(95, 1141), 0xCC);
         EXPECT_EQ(bands[4].ByteAt(0, 0 + 48 + 499), 0xCC);
     }},
    {"PwBand",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintPwBand(); },
     false,
     {{BLACK, 2}},
     {},
     [](const PrintedPage& page) {
         // Both bands share one y. In the first, each marked line starts further right than the
         // one before.
         const PrintedBand& band = page.Bands()[0];
         EXPECT_EQ(page.Bands()[1].y, band.y);
         // The staircase: line 31 starts at byte 0, line 63 at byte 672.
         EXPECT_EQ(band.ByteAt(31, 0), 0xFF);
         EXPECT_EQ(band.ByteAt(31, 40), 0x00);
         EXPECT_EQ(band.ByteAt(33, 42), 0xFF);
         EXPECT_EQ(band.ByteAt(63, 671), 0x00);
         EXPECT_EQ(band.ByteAt(63, 672), 0xFF);
         EXPECT_EQ(band.ByteAt(63, 711), 0xFF);
         EXPECT_EQ(band.ByteAt(32, 0), 0x00);
     }},
    {"PwMark",
     [](PrintingRig& r, SeededRandom&) { return r.patterns.PrintPwMark(5, 0); },
     false,
     {{BLACK, 1}},
     {},
     [](const PrintedPage& page) {
         EXPECT_EQ(page.Bands()[0].ByteAt(8, 17), 0x03);
         EXPECT_EQ(page.Bands()[0].ByteAt(7, 17), 0x00);
     }},
    {"HeadCheck",
     [](PrintingRig& r, SeededRandom&) {
         // The expected counts are the sums of HorizontalAlignment, Retsukanzure and UniD: Black 8
         // + 12 + 4 = 24, and 8 + 2 = 10 for each other colour.
         TPCheckPattern check(r.raster);
         return check.PrintHeadCheck();
     },
     true,
     {{BLACK, 24}, {GRAY, 10}, {CYAN, 10}, {LIGHT_CYAN, 10}, {MAGENTA, 10}, {LIGHT_MAGENTA, 10}, {YELLOW, 10}},
     {"Horizontal Alignment", "Retsukanzure", "Uni-D"},
     nullptr},
};

// Parameterised over every entry of EXPECTATIONS.
class EveryPatternTest : public ::testing::TestWithParam<Expectation> { };

// Sent with paper loaded and ended by a form feed, the pattern reads without
// a protocol error, every block decodes to its declared size, and the sheet
// holds the expected bands, going down the page.
TEST_P(EveryPatternTest, PrintsCleanlyOnTheVirtualPrinter)
{
    const Expectation& e = GetParam();
    PrintingRig rig;
    SeededRandom random(7);
    ASSERT_EQ(e.print(rig, random), RC_OK);
    // A pattern that does not eject is ended with a form feed here, so its page reaches the tray.
    if (!e.ejects) {
        ASSERT_EQ(rig.raster.FormFeed(), RC_OK);
    }
    // The raster writer's count must be 0, so EndOfData sees the whole job.
    EXPECT_EQ(rig.raster.Count(), 0u);
    rig.Printer().EndOfData();
    EXPECT_TRUE(rig.Printer().ProtocolErrors().empty()) << Describe(rig.Printer().ProtocolErrors());
    // No fatal message may be raised while printing.
    EXPECT_TRUE(rig.fatal.lastMessage.empty());
    ASSERT_EQ(rig.Printer().Tray().Count(), 1u);
    const PrintedPage& page = rig.Printer().Tray().Last();

    std::map<std::uint8_t, std::size_t> counted;
    std::int64_t lastY = 0;
    for (const PrintedBand& band : page.Bands()) {
        ++counted[band.color];
        EXPECT_EQ(band.DataSize(), std::size_t{band.bytesPerLine} * band.lines);
        // Bands must go down the page: each at.y is at least the previous one's. Equal values are
        // allowed for bands side by side.
        EXPECT_GE(band.at.y, lastY);
        lastY = band.at.y;
    }
    // The counts must match exactly, so a colour absent from e.bands must not appear at all.
    EXPECT_EQ(counted, e.bands);

    const std::string text = page.AllText();
    std::size_t from = 0;
    for (const std::string& line : e.texts) {
        // Each expected line must appear followed by a newline, after the previous match; from
        // moves past each match, so the lines are checked in order.
        const std::size_t at = text.find(line + "\n", from);
        EXPECT_NE(at, std::string::npos) << line << " in\n" << text;
        if (at != std::string::npos)
            from = at + line.size();
    }
    // Runs the row's extra layout checks, if it has any.
    if (e.layout)
        e.layout(page);
}

// Parameter names may hold only letters, digits and underscores, so any other character becomes
// '_'. For example, BidCheckBlock VSD2' becomes BidCheckBlock_VSD2_.
INSTANTIATE_TEST_SUITE_P(Patterns, EveryPatternTest, ::testing::ValuesIn(EXPECTATIONS),
                         [](const ::testing::TestParamInfo<Expectation>& param) {
                             std::string name = param.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// The same entries, checked for how a generator stops when a send fails.
class PatternFailureTest : public ::testing::TestWithParam<Expectation> { };

// A link failure at the first, second, middle or last message ends the
// pattern with that code, and nothing is sent after it.
TEST_P(PatternFailureTest, StopsAtTheFirstFailure)
{
    const Expectation& e = GetParam();
    // A clean run in its own scope counts the messages the generator sends by itself, with no form
    // feed or flush from the test.
    std::size_t messages = 0;
    {
        PrintingRig clean;
        SeededRandom random(7);
        ASSERT_EQ(e.print(clean, random), RC_OK);
        messages = clean.sends.sends.size();
    }
    ASSERT_GT(messages, 0u);
    // n takes 1, 2, the middle message and the last: with 4 messages that is 1, 2, 3 and 4. A
    // value past the count is skipped, as 2 is for a one-message pattern.
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, messages / 2 + 1, messages}) {
        if (n > messages)
            continue;
        SCOPED_TRACE("failing message " + std::to_string(n) + " of " + std::to_string(messages));
        PrintingRig rig;
        SeededRandom random(7);
        // Only the nth SendDataChannel call fails, with RC_LINK_ERROR, and the generator must
        // return that same code.
        rig.Faults().FailNthCallOf(LinkOp::SendDataChannel, static_cast<int>(n), RC_LINK_ERROR);
        EXPECT_EQ(e.print(rig, random), RC_LINK_ERROR);
        // Exactly n sends are recorded and the failed one is the last, so nothing was sent after
        // it.
        EXPECT_EQ(rig.sends.sends.size(), n);
        EXPECT_EQ(rig.sends.sends.back().rc, RC_LINK_ERROR);
    }
}

// The same renaming keeps these names valid test names; the suite name differs, so they do not
// clash with EveryPatternTest's.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternFailureTest, ::testing::ValuesIn(EXPECTATIONS),
                         [](const ::testing::TestParamInfo<Expectation>& param) {
                             std::string name = param.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
