#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "frame/formadjust.h"
#include "printfilesfolder.h"
#include "procedures/feedadjustments.h"
#include "sheetreader.h"
#include "testrig.h"
#include "virtualprinterwindow/frontpanel.h"

// The adjustments closed through the sheet: a technician prints a pattern
// through the program's panels, reads the print (the picture of the
// printed dots, through a loupe; never the printer's mechanism), enters
// what the print says, and the printer comes out straight.
namespace {

using M = PrinterMechanism;
using SheetReading::BidPattern;
using SheetReading::PfStep;

// The input page's rows in the order the pattern prints the dot types,
// Black then Color of each.
constexpr const char* BID_EDITS[8] = {"BidVSD1BkInputEdit", "BidVSD1CLInputEdit",  "BidVSD2BkInputEdit",
                                      "BidVSD2CLInputEdit", "BidVSD2DBkInputEdit", "BidVSD2DCLInputEdit",
                                      "BidVSD4BkInputEdit", "BidVSD4CLInputEdit"};
constexpr M::Value BID_VALUES[8] = {M::BID_VSD1_BLACK,  M::BID_VSD1_COLOR,  M::BID_VSD2_BLACK, M::BID_VSD2_COLOR,
                                    M::BID_VSD2D_BLACK, M::BID_VSD2D_COLOR, M::BID_VSD4_BLACK, M::BID_VSD4_COLOR};
constexpr const char* CAPTIONS[4] = {"Variable1 DOT", "Variable2 DOT", "Variable2' DOT", "Variable4 DOT"};
constexpr const char* TYPE_BOXES[4] = {"BidVSD1PrnRequestCheckBox", "BidVSD2PrnRequestCheckBox",
                                       "BidVSD2DPrnRequestCheckBox", "BidVSD4PrnRequestCheckBox"};

// What the sheet says of each Bi-D value, in the input page's order; none
// for the dot types not printed.
using BidValues = std::array<std::optional<int>, 8>;

class Technician {
public:
    explicit Technician(std::optional<std::uint32_t> seed)
    {
        TestRig::Options options;
        options.mechanismSeed = seed;
        rig = std::make_unique<TestRig>(options);
        rig->Connect();
    }

    VirtualPrinter& Printer() { return rig->printer.Printer(); }
    // How far the value now stored is from the printer's truth (the PF
    // pattern's last trial stays in force until another is sent, so the
    // stored value is what the adjustment left).
    int StoredOff(M::Value value)
    {
        const auto address = static_cast<std::uint8_t>(M::FieldOf(value).address);
        return Printer().Mechanism().Get(value) - static_cast<std::int8_t>(Printer().ReadEeprom(address));
    }
    TFormAdjust& Main() { return rig->program.FormAdjust(); }
    void Press(const char* button)
    {
        auto* control = Main().findChild<QAbstractButton*>(button);
        ASSERT_NE(control, nullptr) << button;
        control->click();
        rig->Settle();
    }
    void Type(const char* edit, const QString& text)
    {
        auto* control = Main().findChild<QLineEdit*>(edit);
        ASSERT_NE(control, nullptr) << edit;
        control->setText(text);
    }

    // The Bi-D pattern of the dot types ticked (all four unless told), as
    // the print page prints it.
    std::vector<BidPattern> PrintBid(const std::array<bool, 4>& types = {true, true, true, true})
    {
        rig->ChooseItem("Bi-D adjustment");
        for (std::size_t t = 0; t < types.size(); ++t) {
            auto* box = Main().findChild<QCheckBox*>(TYPE_BOXES[t]);
            EXPECT_NE(box, nullptr);
            if (box != nullptr)
                box->setChecked(types[t]);
        }
        const std::size_t before = Printer().Tray().Count();
        Press("BidPrintOKBtn");
        EXPECT_EQ(Printer().Tray().Count(), before + 1);
        EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);
        std::vector<BidPattern> patterns = SheetReading::ReadBidSheet(Printer().Tray().Last());
        std::size_t next = 0;
        for (std::size_t t = 0; t < types.size(); ++t) {
            if (!types[t])
                continue;
            EXPECT_LT(next, patterns.size());
            if (next < patterns.size()) {
                EXPECT_EQ(patterns[next].caption, CAPTIONS[t]);
                EXPECT_EQ(patterns[next].trials.size(), 3u);
            }
            ++next;
        }
        EXPECT_EQ(patterns.size(), next);
        return patterns;
    }
    // The values given, in the input page's order, written with its "Input".
    void EnterBid(const BidValues& values)
    {
        Press("BidPrintShowInputBtn");
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i])
                Type(BID_EDITS[i], QString::number(*values[i]));
        }
        Press("BidInputOKBtn");
        Press("BidInputShowPrintBtn");
    }

    std::vector<PfStep> PrintPf()
    {
        rig->ChooseItem("PF adjustment");
        Press("PFAdjustPrintBtn");
        EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);
        const std::vector<PfStep> steps = SheetReading::ReadPfSheet(Printer().Tray().Last());
        EXPECT_EQ(steps.size(), 9u);
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i].label, static_cast<int>(i) - 4);
        return steps;
    }
    void EnterPf(int value)
    {
        rig->ChooseItem("PF adjustment");
        Type("PFAdjustDataEdit", QString::number(value));
        Press("PFAdjustInputBtn");
    }

    // The first dot position as its instruction window says: where no line
    // shows or it touches the edge, the value 8 larger until a gap shows;
    // then the gap in steps taken off the value (picture buttons by four,
    // the arrow by one) and written. Returns every value the box held.
    std::vector<int> AdjustFirstDot()
    {
        rig->ChooseItem("First dot position adjustment");
        auto* edit = Main().findChild<QLineEdit*>("LandMarginInputEdit");
        std::vector<int> held;
        Press("LandMarginCheckBtn");
        held.push_back(edit->text().toInt());
        const auto print = [this] {
            Press("LandMarginPrintBtn");
            return SheetReading::ReadFirstDotLine(Printer().Tray().Last());
        };
        std::optional<SheetReading::FirstDotLine> line = print();
        for (int prints = 1; (!line || line->gap == 0) && prints < 20; ++prints) {
            Press("SteptoRightBitBtn");
            Press("SteptoRightBitBtn");
            held.push_back(edit->text().toInt());
            Press("LandMarginInputBtn");
            line = print();
        }
        EXPECT_TRUE(line && line->gap > 0);
        if (!line)
            return held;
        for (int step = 0; step < line->gap / 4; ++step)
            Press("SteptoLeftBitBtn");
        for (int step = 0; step < line->gap % 4; ++step)
            Press("LandMarginInputUpDownDown");
        held.push_back(edit->text().toInt());
        Press("LandMarginInputBtn");
        return held;
    }

    // The cut position pattern on roll paper, as its panel prints it, and
    // what its cut says.
    std::optional<SheetReading::CutReading> PrintCut()
    {
        Printer().SetRollPaper(true);
        rig->ChooseItem("Cut position adjustment");
        Press("CutPosAdjustPrintBtn");
        EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);
        return SheetReading::ReadCutSheet(Printer().Tray().Last());
    }
    // Selects the list's entry (1 to 17) and writes it.
    void EnterCut(int entry)
    {
        auto* list = Main().findChild<QComboBox*>("CutPosAdjustInputComboBox");
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(entry - 1);
        Press("CutPosAdjustInputBtn");
    }

    // The PW pattern as its panel prints it, read by its window's rule.
    SheetReading::PwReading PrintPw()
    {
        rig->ChooseItem("PW sensor adjustment");
        Press("PWSensorPrintBtn");
        EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);
        return SheetReading::ReadPwSheet(Printer().Tray().Last());
    }
    // What [Read] shows in an edge's box.
    int ReadPw(const char* edit)
    {
        Press("PWSensorCheckBtn");
        auto* control = Main().findChild<QLineEdit*>(edit);
        EXPECT_NE(control, nullptr);
        return control != nullptr ? control->text().toInt() : 0;
    }

    // The PW sensor values as their window says: print, [Read], type the
    // stored value plus the reading at each edge, [Input]; an edge with no
    // mark on the paper takes its scale's far end, and the pattern is
    // printed again until every edge reads 0.
    void AdjustPw()
    {
        for (int prints = 0; prints < 3; ++prints) {
            const SheetReading::PwReading read = PrintPw();
            const struct {
                const char* edit;
                std::optional<int> value;
                int farEnd;
            } edges[] = {{"PWSensorHMYUEdit", read.top, 16},
                         {"PWSensorHMYDEdit", read.bottom, 16},
                         {"PWSensorHMXDEdit", read.left, 24},
                         {"PWSensorHMXUEdit", read.right, -8}};
            if (std::all_of(std::begin(edges), std::end(edges), [](const auto& e) { return e.value == 0; }))
                return;
            int stored[4] = {};
            for (std::size_t e = 0; e < 4; ++e)
                stored[e] = ReadPw(edges[e].edit);
            for (std::size_t e = 0; e < 4; ++e)
                Type(edges[e].edit, QString::number(stored[e] + edges[e].value.value_or(edges[e].farEnd)));
            Press("PWSensorInputBtn");
        }
    }
    // The cut position as its window says, from a list value not known:
    // print and write 9, then print and select the number written last
    // plus the mark of the cut (the nearest one) minus 9 until the cut is
    // nearest mark 9. Returns where the last cut stands from mark 9, in marks.
    double AdjustCut()
    {
        EXPECT_TRUE(PrintCut().has_value());
        EnterCut(9);
        int writtenLast = 9;
        std::optional<SheetReading::CutReading> cut = PrintCut();
        for (int prints = 0; cut && cut->mark != 9 && prints < 3; ++prints) {
            writtenLast = std::clamp(writtenLast + cut->mark - 9, 1, 17);
            EnterCut(writtenLast);
            cut = PrintCut();
        }
        EXPECT_TRUE(cut.has_value());
        return cut && cut->mark == 9 ? cut->below : 99.0;
    }

    // The head angular pattern as its panel prints it, read through the loupe.
    std::optional<SheetReading::HeadAngleReading> PrintHeadAngle()
    {
        rig->ChooseItem("Head angular adjustment");
        Press("HeadAngularPrintBtn");
        EXPECT_EQ(Printer().ProtocolErrorCount(), 0u);
        return SheetReading::ReadHeadAngleSheet(Printer().Tray().Last());
    }
    // [Adjust]; while its box waits, the lever on the printer's front panel
    // moved that many notches right (left when negative); then [OK].
    void TurnLever(int notches)
    {
        FrontPanel panel(Printer());
        int clicks = 0;
        rig->dialogs.OnShow([&](const DialogRequest& request) {
            if (request.text.find("After you completed adjustment") == std::string::npos)
                return;
            panel.Refresh();
            auto* lever =
                panel.findChild<QPushButton*>(notches > 0 ? "HeadAngleLeverRightBtn" : "HeadAngleLeverLeftBtn");
            ASSERT_NE(lever, nullptr);
            EXPECT_TRUE(lever->isEnabled());
            for (int i = 0; i < std::abs(notches); ++i, ++clicks)
                lever->click();
        });
        rig->ChooseItem("Head angular adjustment");
        Press("HeadAngularCRMoveBtn");
        rig->dialogs.OnShow({});
        EXPECT_EQ(clicks, std::abs(notches));
        EXPECT_EQ(Printer().CarriagePlace(), "home");
    }
    // The head angle as its window says: where the strokes' left ends lean,
    // a notch right for every 4 dots the lower end stands left of the
    // upper one over eight gray lines (left the other way); print again
    // until they stand square. Returns the lean of the last sheet.
    double AdjustHeadAngle()
    {
        std::optional<SheetReading::HeadAngleReading> read = PrintHeadAngle();
        for (int prints = 0; read && std::lround(read->lean / 4.0) != 0 && prints < 3; ++prints) {
            TurnLever(static_cast<int>(-std::lround(read->lean / 4.0)));
            read = PrintHeadAngle();
        }
        EXPECT_TRUE(read.has_value());
        return read ? read->lean : 99.0;
    }

    std::unique_ptr<TestRig> rig;
};

// A trial is straight when the two halves of its bars meet.
bool Straight(double offset)
{
    return std::abs(offset) < SheetReading::BID_STRAIGHT;
}

// What the sheet says of each value: the label of the straight trial, or
// where the three trials point when none is.
BidValues BidReading(const std::vector<BidPattern>& patterns)
{
    BidValues values;
    for (const BidPattern& pattern : patterns) {
        const auto type = static_cast<std::size_t>(std::find(std::begin(CAPTIONS), std::end(CAPTIONS), pattern.caption)
                                                   - std::begin(CAPTIONS));
        if (type >= 4 || pattern.trials.empty())
            continue;
        std::vector<std::pair<int, double>> black;
        std::vector<std::pair<int, double>> colour;
        for (const SheetReading::BidTrial& trial : pattern.trials) {
            black.emplace_back(trial.black, trial.blackOffset);
            colour.emplace_back(trial.color, trial.colorOffset);
        }
        values[type * 2] = SheetReading::ZeroCrossing(black);
        values[type * 2 + 1] = SheetReading::ZeroCrossing(colour);
    }
    return values;
}

// The PF value a sheet shows, by its instruction window: a block fed too
// far shows a white line at its joint, one fed too little a dark line; the
// block whose joint shows neither is fed right.
std::optional<int> PfReading(const std::vector<PfStep>& steps)
{
    for (const PfStep& step : steps) {
        if (SheetReading::PfJoins(step))
            return step.label;
    }
    return std::nullopt;
}

// A printer whose every Bi-D value is one of its printed trials: exactly
// the trial labelled with it prints straight; entered through the input
// page, it makes every middle trial of the next print the straight one.
TEST(ClosedLoopTest, BidStraightTrialsEnteredMakeTheMiddleTrialsStraight)
{
    Technician technician(42u);
    // The head squared first: its slant moves the bars' halves.
    EXPECT_NEAR(technician.AdjustHeadAngle(), 0.0, 0.5);
    VirtualPrinter& printer = technician.Printer();
    // The truth two steps either way of the stored values, or on them.
    const M::Values stored = printer.InForce();
    M mechanism = printer.Mechanism();
    const int offsets[8] = {2, -2, 0, 2, -2, 0, 2, -2};
    for (std::size_t i = 0; i < 8; ++i)
        mechanism.Set(BID_VALUES[i], stored[BID_VALUES[i]] + offsets[i]);
    printer.SetMechanism(mechanism, "test");

    const std::vector<BidPattern> first = technician.PrintBid();
    ASSERT_EQ(first.size(), 4u);
    BidValues picked;
    for (std::size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(first[s].caption);
        int straightBlack = 0;
        int straightColour = 0;
        for (const SheetReading::BidTrial& trial : first[s].trials) {
            if (Straight(trial.blackOffset)) {
                ++straightBlack;
                picked[s * 2] = trial.black;
            } else {
                EXPECT_GE(std::abs(trial.blackOffset), 1.5);
            }
            if (Straight(trial.colorOffset)) {
                ++straightColour;
                picked[s * 2 + 1] = trial.color;
            } else {
                EXPECT_GE(std::abs(trial.colorOffset), 1.5);
            }
        }
        EXPECT_EQ(straightBlack, 1);
        EXPECT_EQ(straightColour, 1);
    }
    // The straight trials carry the printer's true values.
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(picked[i], printer.Mechanism().Get(BID_VALUES[i])) << BID_EDITS[i];

    technician.EnterBid(picked);
    const std::vector<BidPattern> second = technician.PrintBid();
    ASSERT_EQ(second.size(), 4u);
    for (std::size_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(second[s].caption);
        const auto& trials = second[s].trials;
        ASSERT_EQ(trials.size(), 3u);
        EXPECT_EQ(trials[1].black, picked[s * 2]);
        EXPECT_EQ(trials[1].color, picked[s * 2 + 1]);
        EXPECT_TRUE(Straight(trials[1].blackOffset)) << trials[1].blackOffset;
        EXPECT_TRUE(Straight(trials[1].colorOffset)) << trials[1].colorOffset;
        for (const std::size_t outer : {0u, 2u}) {
            EXPECT_FALSE(Straight(trials[outer].blackOffset));
            EXPECT_FALSE(Straight(trials[outer].colorOffset));
        }
    }
}

// The PF pattern through its panel: the block without a line at its
// joint is read, entered, and the A4 check page's PF block then joins as
// that block did; printed again, the pattern still points at the same block.
TEST(ClosedLoopTest, PfStraightBlockEnteredMakesTheCheckPageJoinCleanly)
{
    const PrintFilesFolder files;
    Technician technician(7u);
    const std::vector<PfStep> first = technician.PrintPf();
    const std::optional<int> value = PfReading(first);
    ASSERT_TRUE(value.has_value());
    const PfStep& straight = first[static_cast<std::size_t>(*value + 4)];
    // Every other block shows its line.
    for (int v = -4; v <= 4; ++v)
        EXPECT_EQ(SheetReading::PfJoins(first[static_cast<std::size_t>(v + 4)]), v == *value) << v;

    technician.EnterPf(*value);
    technician.rig->ChooseItem("A4 normal paper print");
    technician.Press("A4PrintBtn");
    const std::vector<PfStep> check = SheetReading::ReadPfSheet(technician.Printer().Tray().Last());
    ASSERT_EQ(check.size(), 1u);
    EXPECT_TRUE(SheetReading::PfJoins(check[0]));
    // The two patches' edges stand as in the straight block (a feed off by
    // one step moves them about two 1/360 inch apart).
    EXPECT_NEAR(check[0].edgeStep, straight.edgeStep, 0.5);

    EXPECT_EQ(PfReading(technician.PrintPf()), value);
    EXPECT_EQ(technician.StoredOff(M::PAPER_FEED), 0);
}

// The PF instruction window's rule on the sheet: whatever the printer's
// true feed, the blocks below it were fed too far and show a white line,
// those above it too little and show a dark one, and only the block
// labelled with it joins without a line.
TEST(ClosedLoopTest, PfOnlyTheTrueBlockJoinsWithoutALine)
{
    for (const int truth : {-3, 0, 1, 4}) {
        SCOPED_TRACE(truth);
        Technician technician(7u);
        M mechanism = technician.Printer().Mechanism();
        mechanism.Set(M::PAPER_FEED, truth);
        technician.Printer().SetMechanism(mechanism, "test");
        const std::vector<PfStep> steps = technician.PrintPf();
        for (const PfStep& step : steps) {
            SCOPED_TRACE(step.label);
            EXPECT_EQ(step.joint < SheetReading::PF_LINE, step.label < truth) << step.joint;
            EXPECT_EQ(step.dark > SheetReading::PF_DARK_LINE, step.label > truth) << step.dark;
            EXPECT_EQ(SheetReading::PfJoins(step), step.label == truth);
        }
    }
}

// The cut position as its instruction window says, from three true values
// and a feed not yet adjusted: written last unknown, so print and write 9;
// print, read the mark the cut runs through and select the number written
// last plus it minus 9; print again until the cut runs through mark 9.
TEST(ClosedLoopTest, CutFollowedByItsWindowRunsThroughMarkNine)
{
    const PrintFilesFolder files;
    for (const int truth : {24, -40, 56}) {
        SCOPED_TRACE(truth);
        Technician technician(11u);
        M mechanism = technician.Printer().Mechanism();
        mechanism.Set(M::CUT_OFFSET, truth);
        technician.Printer().SetMechanism(mechanism, "test");

        ASSERT_TRUE(technician.PrintCut().has_value());
        technician.EnterCut(9);
        int writtenLast = 9;
        std::optional<SheetReading::CutReading> cut = technician.PrintCut();
        for (int prints = 0; cut && cut->mark != 9 && prints < 3; ++prints) {
            writtenLast += cut->mark - 9;
            ASSERT_GE(writtenLast, 1);
            ASSERT_LE(writtenLast, 17);
            technician.EnterCut(writtenLast);
            cut = technician.PrintCut();
        }
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->mark, 9);
        // Through the mark, not beside it.
        EXPECT_LT(std::abs(cut->below), 0.1) << cut->below;
        EXPECT_EQ(technician.Printer().Residuals()[M::CUT_OFFSET], 0);
    }
}

// The PW sensor pattern as its instruction window says: at each edge the
// outermost mark on the paper is labelled with what to add to the value
// [Read] shows; written, the next sheet has the marks labelled 0 on the
// edges. The marks go in steps of 2: an odd value is read from the gap
// between the outermost mark and its edge.
TEST(ClosedLoopTest, PwOutermostMarksEnteredMeetTheEdges)
{
    struct Edge {
        const char* edit;
        M::Value value;
        std::uint8_t address;
        std::int8_t stored;
        int off; // the true value against the stored one
        std::optional<int> SheetwardOf(const SheetReading::PwReading& r) const
        {
            switch (value) {
            case M::PW_TOP:
                return r.top;
            case M::PW_BOTTOM:
                return r.bottom;
            case M::PW_LEFT:
                return r.left;
            default:
                return r.right;
            }
        }
    };
    const Edge edges[] = {{"PWSensorHMYUEdit", M::PW_TOP, 0x5D, 2, -5},
                          {"PWSensorHMYDEdit", M::PW_BOTTOM, 0x5F, -4, 12},
                          {"PWSensorHMXDEdit", M::PW_LEFT, 0x5E, 6, -9},
                          {"PWSensorHMXUEdit", M::PW_RIGHT, 0x5C, 0, 13}};
    Technician technician(5u);
    VirtualPrinter& printer = technician.Printer();
    M mechanism = printer.Mechanism();
    for (const Edge& edge : edges) {
        ASSERT_TRUE(printer.WriteEeprom(edge.address, static_cast<std::uint8_t>(edge.stored)));
        mechanism.Set(edge.value, edge.stored + edge.off);
    }
    printer.SetMechanism(mechanism, "test");

    const SheetReading::PwReading first = technician.PrintPw();
    // [Read] fills every box, so all are read before any is typed.
    int stored[4] = {};
    for (std::size_t e = 0; e < 4; ++e)
        stored[e] = technician.ReadPw(edges[e].edit);
    for (std::size_t e = 0; e < 4; ++e) {
        const Edge& edge = edges[e];
        SCOPED_TRACE(edge.edit);
        const std::optional<int> read = edge.SheetwardOf(first);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, edge.off);
        EXPECT_EQ(stored[e], edge.stored);
        technician.Type(edge.edit, QString::number(stored[e] + *read));
    }
    technician.Press("PWSensorInputBtn");

    const SheetReading::PwReading second = technician.PrintPw();
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.edit);
        EXPECT_EQ(edge.SheetwardOf(second), 0);
        EXPECT_EQ(technician.StoredOff(edge.value), 0);
    }
}

// The head angle by its window, from the lever's notch 0 on printers
// whose head stands square at other notches: the sheet's strokes lean by
// 4 dots in eight gray lines a notch, the lever turns them back through
// the front panel while [Adjust] waits, and the next sheet is square, its
// light magenta lines in the middle between the gray ones.
TEST(ClosedLoopTest, HeadAngleReadOffTheLeanIsTurnedSquareWithTheLever)
{
    for (const int truth : {3, -5, 8}) {
        SCOPED_TRACE(truth);
        Technician technician(13u);
        M mechanism = technician.Printer().Mechanism();
        mechanism.Set(M::HEAD_ANGLE, truth);
        technician.Printer().SetMechanism(mechanism, "test");
        ASSERT_EQ(technician.Printer().HeadAngleLever(), 0);

        const std::optional<SheetReading::HeadAngleReading> first = technician.PrintHeadAngle();
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->grayLines, 24);
        EXPECT_NEAR(first->lean, -4.0 * truth, 0.5);
        EXPECT_NEAR(first->magentaBelow, 2.0 * truth, 0.5);
        technician.TurnLever(static_cast<int>(-std::lround(first->lean / 4.0)));

        const std::optional<SheetReading::HeadAngleReading> second = technician.PrintHeadAngle();
        ASSERT_TRUE(second.has_value());
        EXPECT_NEAR(second->lean, 0.0, 0.5);
        EXPECT_NEAR(second->magentaBelow, 0.0, 0.5);
        EXPECT_EQ(technician.Printer().HeadAngleLever(), truth);
        EXPECT_EQ(technician.Printer().Residuals()[M::HEAD_ANGLE], 0);
    }
}

// Over many fresh printers: the head squared first, as after a head
// replacement (its slant moves every stroke the other readings measure),
// then the values read off the first Bi-D and PF prints, entered, leave
// nothing off. Bi-D trials are two steps apart and
// the truth is often outside them, so the reading follows the trials to
// where their offsets cross zero, as a practised technician does. The
// first dot position follows its instruction window's rule, every value
// on the way inside the panel's range, and so do the PW sensor values and
// the cut position.
//
// Ten printers a case, five cases: each prints a head angular sheet or
// two (one loupe view each), one Bi-D sheet (two loupe
// views a dot type), one PF sheet (one view), a few first dot lines (a
// twentieth of the time), one PW sheet and two or three cut sheets. The slower
// sanitizer build samples: two printers a case, the first printing two of the
// four dot types, the second the other two.
class ClosedLoopSeedsTest : public testing::TestWithParam<std::uint32_t> { };

TEST_P(ClosedLoopSeedsTest, ValuesReadOffTheSheetLeaveNothingOff)
{
#ifdef PICTAVA_SWEEP_SAMPLED
    constexpr std::uint32_t PRINTERS = 2;
#else
    constexpr std::uint32_t PRINTERS = 10;
#endif
    const PrintFilesFolder files;
    for (std::uint32_t seed = GetParam(); seed < GetParam() + PRINTERS; ++seed) {
        SCOPED_TRACE(seed);
        Technician technician(seed);
        EXPECT_NEAR(technician.AdjustHeadAngle(), 0.0, 0.5);
        EXPECT_EQ(technician.Printer().Residuals()[M::HEAD_ANGLE], 0);
#ifdef PICTAVA_SWEEP_SAMPLED
        const bool even = seed % 2 == 0;
        const std::array<bool, 4> types = {even, !even, even, !even};
#else
        const std::array<bool, 4> types = {true, true, true, true};
#endif
        const BidValues read = BidReading(technician.PrintBid(types));
        technician.EnterBid(read);
        const std::optional<int> pf = PfReading(technician.PrintPf());
        ASSERT_TRUE(pf.has_value());
        technician.EnterPf(*pf);
        for (std::size_t i = 0; i < 8; ++i) {
            if (types[i / 2]) {
                EXPECT_TRUE(read[i].has_value());
                EXPECT_EQ(technician.StoredOff(BID_VALUES[i]), 0) << M::FieldOf(BID_VALUES[i]).key;
            }
        }
        EXPECT_EQ(technician.StoredOff(M::PAPER_FEED), 0);
        // No value on the way lies where the panel would have stopped it.
        for (const int held : technician.AdjustFirstDot()) {
            EXPECT_GT(held, -FeedAdjustments::FIRST_DOT_LIMIT);
            EXPECT_LT(held, FeedAdjustments::FIRST_DOT_LIMIT);
        }
        EXPECT_EQ(technician.StoredOff(M::FIRST_DOT), 0);
        // The PW sensor and the cut position by their windows' rules; the
        // cut's list goes in steps of 8, so a true value between them
        // leaves the cut within half a mark of mark 9.
        technician.AdjustPw();
        for (const M::Value edge : {M::PW_TOP, M::PW_BOTTOM, M::PW_LEFT, M::PW_RIGHT})
            EXPECT_EQ(technician.StoredOff(edge), 0) << M::FieldOf(edge).key;
        EXPECT_LE(std::abs(technician.AdjustCut()), 0.5);
        EXPECT_LE(std::abs(technician.Printer().Residuals()[M::CUT_OFFSET]), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(FiftyPrinters, ClosedLoopSeedsTest, testing::Values(1000u, 1010u, 1020u, 1030u, 1040u));

} // namespace
