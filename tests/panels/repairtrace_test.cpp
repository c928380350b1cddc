// A technician's whole repair on a perfect printer, every item's main
// button in turn, holds to the link trace kept in data/repair.jsonl: every
// call in order with its arguments and results, each data send as its length
// and a digest of its bytes (the whole trace is some megabytes). A change
// meant to move code and not behaviour leaves it as it is; a change of
// behaviour writes it anew (PICTAVA_WRITE_REPAIR_TRACE=<file>) and says why
// in its commit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/formadjust.h"
#include "printfilesfolder.h"
#include "scopedhome.h"
#include "tempdir.h"
#include "testrig.h"

namespace {

// Applied in the order its fields are listed: choose the item if there is one, fill the edits,
// tick the boxes, then click.
struct Step {
    const char* item; // the item as the technician reads it; null: stay on the item
    std::vector<std::pair<const char*, const char*>> fills; // edit, text
    std::vector<const char*> ticks; // check boxes to tick
    std::vector<const char*> clicks; // buttons and click panels, in turn
};

// Built once and shared. The order of entries is the order of calls in the kept trace, so adding,
// removing or reordering a step changes the trace and fails the test until the trace is written
// anew.
const std::vector<Step>& Repair()
{
    static const std::vector<Step> steps = {
        {"Market setting", {}, {}, {"DestCheckBtn", "DefaultSetOKBtn"}},
        {"Head ID", {{"HeadIDInputEdit", "000000000AAAAAAAAAAAAA01V"}}, {}, {"HeadIDInputOKBtn", "HeadIDReadBtn"}},
        {nullptr, {}, {}, {"HeadCheckPrintShowBtn", "HeadCheckPrintBtn"}},
        {"CR motor drive dispersion", {}, {"ReplaceCRMotorCheckBox"}, {"CRHeatProtectOffsetOKBtn"}},
        {"PG adjustment",
         {},
         {},
         {"PGAdjustMoveMainRightPosPnl", "PGAdjustMoveSubLeftPosPnl", "PGAdjustMoveCenterPnl", "PGAdjustEndPnl",
          "PGAdjustPrintBtn"}},
        {"Head angular adjustment", {}, {}, {"HeadAngularPrintBtn", "HeadAngularCRMoveBtn", "HeadAngularPaperFeedBtn"}},
        {"Bi-D adjustment", {}, {}, {"BidPrintOKBtn", "BidPrintShowInputBtn"}},
        {nullptr,
         {{"BidVSD1BkInputEdit", "5"}, {"BidVSD2CLInputEdit", "-7"}, {"BidVSD4CLInputEdit", "12"}},
         {},
         {"BidInputOKBtn", "BidInputCheckBtn"}},
        {"PF adjustment",
         {{"PFAdjustDataEdit", "-3"}},
         {},
         {"PFAdjustPrintBtn", "PFAdjustInputBtn", "PFAdjustCheckBtn"}},
        {"PW sensor adjustment",
         {{"PWSensorHMXUEdit", "20"}, {"PWSensorHMYUEdit", "-9"}},
         {},
         {"PWSensorPrintBtn", "PWSensorInputBtn", "PWSensorCheckBtn"}},
        {"Pixel shift adjustment",
         {{"ColorShiftBInputEdit", "4"}, {"ColorShiftEInputEdit", "-5"}},
         {},
         {"ColorShiftPrintBtn", "ColorShiftInputOKBtn", "ColorShiftReadBtn"}},
        {"Cut position adjustment", {}, {}, {"CutPosAdjustPrintBtn", "CutPosAdjustInputBtn"}},
        {"USB ID", {{"USBIDInputEdit", "AB12CD34EF"}}, {}, {"USBIDInputOKBtn", "USBIDReadOutBtn"}},
        {"IEEE1394 ID", {{"IEEE1394IDInputEdit", "00000A1234"}}, {}, {"IEEE1394IDInputOKBtn", "IEEE1394IDReadBtn"}},
        {"First dot position adjustment",
         {},
         {},
         {"LandMarginPrintBtn", "SteptoRightBitBtn", "LandMarginInputBtn", "LandMarginCheckBtn"}},
        {"Head cleaning", {}, {}, {"CleaningOKBtn"}},
        {"Ink charge", {}, {}, {"InkChargeOKBtn"}},
        {"Waste Ink Pad counter", {}, {}, {"ProCounterCheckBtn", "ProCounterClearBtn"}},
        {"EEPROM data copy", {}, {}, {"EepDataCopyBackUpStartPnl", "EepDataCopyLoadStartPnl"}},
        {"A3+ quality paper print", {}, {}, {"A3PCheckPrintBtn"}},
        {"A4 normal paper print", {}, {}, {"A4PrintBtn"}},
        {"Nozzle check pattern print", {}, {}, {"NozzleCheckPatternPrintBtn"}},
        {"EEPROM data",
         {{"EepromCheckBeginEdit", "60"},
          {"EepromCheckEndEdit", "7F"},
          {"EepromInputAddrEdit", "6A"},
          {"EepromInputDataEdit", "5C"}},
         {},
         {"EepromCheckOKBtn", "EepromInputOKBtn"}},
        {"Printer information", {}, {}, {"PrinterInfoReadOutOKBtn"}},
    };
    return steps;
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The trace with each send's data as "<bytes>:<first 16 digits of its SHA-256>".
std::string Digested(const std::string& trace)
{
    static const std::string DATA = "\"data\":\"";
    std::istringstream lines(trace);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        // Rewrites only the first "data" field on each line; any other line is copied through
        // unchanged.
        if (const auto at = line.find(DATA); at != std::string::npos) {
            const auto from = at + DATA.size();
            const auto to = line.find('"', from);
            const std::string hex = line.substr(from, to - from);
            const QByteArray digest =
                QCryptographicHash::hash(QByteArray::fromStdString(hex), QCryptographicHash::Sha256).toHex();
            // Two hex digits make one byte, so 8 hex digits become "4:" followed by 16 hex digits.
            // The SHA-256 is taken over the hex text itself, not over the decoded bytes.
            line = line.substr(0, from) + std::to_string(hex.size() / 2) + ":" + digest.left(16).toStdString()
                + line.substr(to);
        }
        out += line + "\n";
    }
    return out;
}

TEST(RepairTrace, AWholeRepairSendsWhatItAlwaysSent)
{
    ScopedHome home;
    UsePrintFiles();
    TempDir dir;
    const std::filesystem::path trace = dir.Path() / "repair.jsonl";
    {
        TestRig::Options options;
        options.tracePath = trace.string();
        TestRig rig(options);
        rig.Connect(0, "LPT1:");
        // Gets the printer's status once before the first item, as a technician would.
        rig.program.FormAdjust().GetStatusButton()->click();
        rig.Settle();
        for (const Step& step : Repair()) {
            SCOPED_TRACE(step.item != nullptr ? step.item : "(same item)");
            if (step.item != nullptr) {
                // A null item keeps the previous item's page, so its widgets are still there to be
                // found.
                rig.ChooseItem(step.item);
                rig.Settle();
            }
            TFormAdjust& main = rig.program.FormAdjust();
            for (const auto& [edit, text] : step.fills) {
                // Widgets are found by object name. A missing one stops the test before any
                // comparison, with its name in the failure.
                auto* field = main.findChild<QLineEdit*>(edit);
                ASSERT_NE(field, nullptr) << edit;
                field->setText(text);
            }
            for (const char* box : step.ticks) {
                auto* tick = main.findChild<QCheckBox*>(box);
                ASSERT_NE(tick, nullptr) << box;
                tick->setChecked(true);
            }
            for (const char* name : step.clicks) {
                auto* button = main.findChild<QAbstractButton*>(name);
                ASSERT_NE(button, nullptr) << name;
                button->click();
                // Settling after each click lets one button's link calls finish before the next
                // button starts, so the trace order follows the click order.
                rig.Settle();
            }
        }
    }
    const std::string got = Digested(ReadAll(trace));
    // When set, the fresh digested trace is written to that file and the comparison is skipped
    // instead of failing.
    if (const char* out = std::getenv("PICTAVA_WRITE_REPAIR_TRACE")) {
        std::ofstream(out, std::ios::binary) << got;
        GTEST_SKIP() << "trace written to " << out;
    }
    const std::string want = ReadAll(std::filesystem::path(PICTAVA_TEST_DATA) / "repair.jsonl");
    ASSERT_FALSE(want.empty());
    // Uses EXPECT_TRUE rather than EXPECT_EQ, so a mismatch reports only the two sizes and does
    // not print megabytes of trace.
    EXPECT_TRUE(got == want) << "the repair's link trace changed (" << got.size() << " bytes, kept " << want.size()
                             << ")";
}

} // namespace
