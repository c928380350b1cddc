#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <functional>
#include <optional>
#include <ostream>

#include "frame/formadjust.h"
#include "frame/messagearea.h"
#include "howto/howtoform.h"
#include "howto/howtopicture.h"
#include "printfilesfolder.h"
#include "sheetreader.h"
#include "testrig.h"

// Names a window in failure messages instead of dumping its bytes.
void PrintTo(const HowToContent& content, std::ostream* out)
{
    *out << content.objectName.toStdString();
}

namespace {

using SheetReading::FirstDotLine;
using SheetReading::ReadFirstDotLine;

QString PlainText(const QLabel* label)
{
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

// Colours that cover a visible area of a rendered picture, its background
// aside; antialiasing shades along edges are too small to count.
int AreaColours(QWidget& picture, QColor background)
{
    const QImage image = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++pixels[image.pixel(x, y)];
    int colours = 0;
    for (auto it = pixels.cbegin(); it != pixels.cend(); ++it)
        if (it.key() != background.rgb() && it.value() >= 40)
            ++colours;
    return colours;
}

class HowToFormTest : public testing::TestWithParam<HowToContent> { };

TEST_P(HowToFormTest, ShowsItsStepsNumberedInOrder)
{
    const HowToContent& content = GetParam();
    HowToForm form(content);
    form.show();
    ASSERT_GE(content.steps.size(), 3);
    int previousTop = -1;
    for (int i = 1; i <= content.steps.size(); ++i) {
        const auto* number = form.findChild<QLabel*>(QString("StepNo%1Lbl").arg(i));
        const auto* text = form.findChild<QLabel*>(QString("Step%1Lbl").arg(i));
        ASSERT_NE(number, nullptr) << i;
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(number->text(), QString("%1.").arg(i));
        EXPECT_EQ(PlainText(text), content.steps[i - 1]);
        EXPECT_EQ(text->accessibleName(), QString("%1. %2").arg(QString::number(i), content.steps[i - 1]));
        const int top = text->mapTo(&form, QPoint(0, 0)).y();
        EXPECT_GT(top, previousTop) << "step " << i << " is not below step " << i - 1;
        EXPECT_EQ(number->mapTo(&form, QPoint(0, 0)).y(), top) << i;
        previousTop = top;
    }
    EXPECT_EQ(form.findChild<QLabel*>(QString("Step%1Lbl").arg(content.steps.size() + 1)), nullptr);
}

TEST_P(HowToFormTest, HasPicturesThatAreDrawnAndDescribed)
{
    const HowToContent& content = GetParam();
    HowToForm form(content);
    form.show();
    const QList<HowToPictureView*> pictures = form.findChildren<HowToPictureView*>();
    ASSERT_EQ(pictures.size(), content.pictures.size());
    ASSERT_FALSE(pictures.isEmpty());
    for (HowToPictureView* picture : pictures) {
        EXPECT_FALSE(picture->accessibleDescription().isEmpty()) << picture->objectName().toStdString();
        EXPECT_GE(AreaColours(*picture, QColor(246, 247, 249)), 4) << picture->objectName().toStdString();
        EXPECT_TRUE(picture->isVisible());
    }
}

TEST_P(HowToFormTest, NamesEveryLabel)
{
    HowToForm form(GetParam());
    EXPECT_FALSE(form.IsBuilt()) << "laid out only when first shown";
    form.show();
    QSet<QString> names;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        EXPECT_FALSE(label->objectName().isEmpty()) << label->text().toStdString();
        EXPECT_FALSE(names.contains(label->objectName())) << label->objectName().toStdString();
        names.insert(label->objectName());
    }
}

TEST_P(HowToFormTest, IsNonModalFixedAndClosesWithItsCloseBox)
{
    HowToForm form(GetParam());
    EXPECT_EQ(form.objectName(), GetParam().objectName);
    EXPECT_EQ(form.windowTitle(), GetParam().caption);
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.windowModality(), Qt::NonModal);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    form.show();
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_TRUE(form.isVisible()) << "opens again after being closed";
}

INSTANTIATE_TEST_SUITE_P(AllWindows, HowToFormTest, testing::ValuesIn(HowToForm::AllContents()),
                         [](const testing::TestParamInfo<HowToContent>& param) {
                             return param.param.objectName.toStdString();
                         });

// The instructions must quote the panels' paper, button captions and value
// ranges exactly, or the technician looks for something that is not there.
TEST(HowToContentTest, QuotesPaperButtonsAndRangesOfTheirPanels)
{
    const std::pair<const char*, QStringList> expected[] = {
        {"HowToHdAngAdjustForm",
         {"\"Use Photo Quality Inkjet Paper (A4 Size or Letter Size)\"", "[Print]", "[Adjust]", "[OK]"}},
        {"HowToPFAdjustForm",
         {"\"Use Normal Paper(A4 Size or Letter Size)\"", "[Print]", "[Input]", "[Read]", "-4 to 4"}},
        {"HowToCLShiftAdjustForm",
         {"\"Use Photo Quality Inkjet paper (A4 size or Letter size)\"", "[Print]", "[Input]", "[Read]", "-5 to 5",
          "\"A line\""}},
        {"HowToBidAdjustForm",
         {"\"Use Photo Quality Inkjet paper (A4 size or Letter size)\"", "[Print]", "[Go to input page]", "[Input]",
          "-72 to 72", "\"VSD1 Black\""}},
        {"HowToPWAdjustForm",
         {"\"Use Normal Paper (A4 Size or Letter Size)\"", "[Print]", "[Input]", "[Read]", "-16 to 16", "-8 to 24"}},
        {"HowToCutPosAdjustForm", {"\"Load Roll Paper to adjust the cut position.\"", "[Print]", "[Input]"}},
        {"FormHowToPGAdjust",
         {"\"Use Photo Quality Inkjet Paper(A3+ Size)\"", "[Right Main Position (1)]", "[Left Main Position (2)]",
          "[Right Sub Position (3)]", "[Left Sub Position (4)]", "[Center Position]", "[Finish]", "[Print]",
          "[How to Clean]", "\"Set the PG lever to \"+\" position.\""}},
        {"HowToCheckA4PatForm", {"A4", "\"A4 normal paper print\"", "[Print]"}},
        {"FormHowToClean", {"main shaft", "sub shaft", "[Get Status]"}},
        {"HowToLandMarginAdjustForm",
         {"[Read]", "[Print]", "[Input]", "-72 to 72", "\"To the left four points at a time\"",
          "\"To the right four points at a time\"", "\"Remainder of left margin\""}},
    };
    const QList<HowToContent> contents = HowToForm::AllContents();
    ASSERT_EQ(contents.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < contents.size(); ++i) {
        const auto& [name, phrases] = expected[i];
        ASSERT_EQ(contents[i].objectName, name);
        const QString text = contents[i].steps.join('\n');
        for (const QString& phrase : phrases)
            EXPECT_TRUE(text.contains(phrase)) << name << " lacks " << phrase.toStdString();
    }
}

// Every text of a window a technician reads: summary, steps and the lines
// under the pictures.
QStringList Prose(const HowToContent& content)
{
    QStringList texts = content.steps;
    texts.prepend(content.summary);
    for (const HowToPicture& picture : content.pictures)
        texts << picture.description;
    return texts;
}

// The first British form in a window's own words, quoted program texts
// left out; empty when there is none. The panels and messages are written in
// US spelling ("Color", "Center"), and the windows must not mix forms.
QString BritishForm(QString text)
{
    static const QRegularExpression quoted(R"("[^"]*")");
    static const QRegularExpression british(
        R"(\b\w*(colour|centre|labell|neighbour|fibre|grey|metre|behaviour|favour|cancell|travell|catalogue|)"
        R"(initialis|organis|recognis)\w*|\banalys(e|ed|es|ing)\b)",
        QRegularExpression::CaseInsensitiveOption);
    text.remove(quoted);
    return british.match(text).captured(0);
}

TEST(HowToContentTest, UsesUSSpellingInItsOwnWords)
{
    for (const HowToContent& content : HowToForm::AllContents())
        for (const QString& text : Prose(content))
            EXPECT_EQ(BritishForm(text), "") << content.objectName.toStdString() << ": " << text.toStdString();
}

TEST(HowToContentTest, SpellingCheckTellsBritishFromUSForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Both colours overlap.", "colours"},
        {"The Centre group.", "Centre"},
        {"Labeled on every other row; an unlabelled one between.", "unlabelled"},
        {"between its neighbours", "neighbours"},
        {"no fibres remain", "fibres"},
        {"gray and grey", "grey"},
        {"Colors overlap at the center; labeled neighbors, fibers, gray.", ""},
        {"The panel says \"Colour\" here.", ""},
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(BritishForm(text), found) << text;
}

// What a technician meets on screen and on paper along the windows' steps:
// every caption of the main window, the messages and boxes of the buttons
// the windows name, and the text the printer puts on the sheets.
class ProgramTexts {
public:
    ProgramTexts()
    {
        rig.Connect();
        const auto press = [this](const char* button) {
            auto* widget = main.findChild<QAbstractButton*>(button);
            ASSERT_NE(widget, nullptr) << button;
            widget->click();
            rig.Settle();
            shown_ << main.StatusMemo()->Lines();
        };
        const auto type = [this](const char* edit, const char* text) {
            auto* widget = main.findChild<QLineEdit*>(edit);
            ASSERT_NE(widget, nullptr) << edit;
            // Typing ticks the row only when the text changes.
            widget->clear();
            widget->setText(text);
        };
        // The message standing while a box waits for its answer.
        rig.dialogs.OnShow([this](const DialogRequest&) { shown_ << main.StatusMemo()->Lines(); });
        const std::pair<const char*, std::function<void()>> visits[] = {
            {"Bi-D adjustment",
             [&] {
                 press("BidPrintOKBtn");
                 press("BidPrintShowInputBtn");
                 type("BidVSD1BkInputEdit", "0");
                 press("BidInputOKBtn");
             }},
            {"PF adjustment",
             [&] {
                 press("PFAdjustPrintBtn");
                 type("PFAdjustDataEdit", "0");
                 press("PFAdjustInputBtn");
                 press("PFAdjustCheckBtn");
             }},
            {"Head angular adjustment",
             [&] {
                 press("HeadAngularPrintBtn");
                 press("HeadAngularCRMoveBtn");
             }},
            {"PG adjustment",
             [&] {
                 press("PGAdjustMoveCenterPnl");
                 press("PGAdjustMoveMainRightPosPnl");
                 press("PGAdjustEndPnl");
                 press("PGAdjustPrintBtn");
             }},
            {"Cut position adjustment",
             [&] {
                 press("CutPosAdjustPrintBtn");
                 press("CutPosAdjustInputBtn");
                 press("CutPosAdjustInputBtn");
             }},
            {"Pixel shift adjustment",
             [&] {
                 press("ColorShiftReadBtn");
                 press("ColorShiftPrintBtn");
                 type("ColorShiftAInputEdit", "0");
                 press("ColorShiftInputOKBtn");
             }},
            {"PW sensor adjustment",
             [&] {
                 press("PWSensorPrintBtn");
                 type("PWSensorHMYUEdit", "0");
                 press("PWSensorInputBtn");
                 press("PWSensorCheckBtn");
             }},
            {"A4 normal paper print", [&] { press("A4PrintBtn"); }},
            {"First dot position adjustment",
             [&] {
                 press("LandMarginCheckBtn");
                 press("LandMarginPrintBtn");
                 press("LandMarginInputBtn");
             }},
        };
        for (const auto& [item, visit] : visits) {
            rig.ChooseItem(item);
            visit();
        }
        for (const QLabel* label : main.findChildren<QLabel*>())
            shown_ << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        for (const QGroupBox* group : main.findChildren<QGroupBox*>())
            shown_ << group->title();
        // A picture button says what it does in its hint.
        for (const QAbstractButton* button : main.findChildren<QAbstractButton*>()) {
            shown_ << button->text() << button->toolTip();
            buttons_ << button->text();
        }
        for (int tab = 0; tab < main.AdjustmentTab()->count(); ++tab)
            shown_ << main.AdjustmentTab()->tabText(tab);
        for (const DialogRequest& box : rig.dialogs.Shown())
            shown_ << QString::fromStdString(box.text);
        for (const PrintedPage& sheet : rig.printer.Printer().Tray().Pages())
            shown_ << QString::fromStdString(sheet.AllText());
        all_ = shown_.join('\n');
    }

    bool Shows(const QString& text) const { return all_.contains(text); }
    // The boxes' own button is OK.
    bool IsButton(const QString& caption) const { return caption == "OK" || buttons_.contains(caption); }

    // The quoted passages of a text that the program never shows. A quote
    // may hold quotes ("Set the PG lever to "+" position."): each opening
    // mark is closed by the latest mark that makes a text the program shows.
    QStringList UnknownQuotes(const QString& text) const
    {
        QStringList unknown;
        for (qsizetype open = text.indexOf('"'); open >= 0;) {
            const qsizetype first = text.indexOf('"', open + 1);
            if (first < 0) {
                unknown << "unclosed: " + text.mid(open);
                break;
            }
            qsizetype close = -1;
            for (qsizetype candidate = first; candidate >= 0; candidate = text.indexOf('"', candidate + 1))
                if (Shows(text.mid(open + 1, candidate - open - 1)))
                    close = candidate;
            if (close < 0) {
                unknown << text.mid(open + 1, first - open - 1);
                close = first;
            }
            open = text.indexOf('"', close + 1);
        }
        return unknown;
    }

private:
    PrintFilesFolder files;
    TestRig rig;
    TFormAdjust& main = rig.program.FormAdjust();
    QStringList shown_;
    QSet<QString> buttons_;
    QString all_;
};

// A quote the technician cannot find on the panel, in the message area, in
// a box or on the sheet sends them looking for something that is not
// there; so does a button caption in brackets that no button carries.
TEST(HowToContentTest, QuotesOnlyWhatTheProgramShowsOrPrints)
{
    const ProgramTexts program;
    static const QRegularExpression bracket(R"(\[([^\]]+)\])");
    for (const HowToContent& content : HowToForm::AllContents()) {
        for (const QString& text : Prose(content)) {
            for (const QString& quote : program.UnknownQuotes(text))
                ADD_FAILURE() << content.objectName.toStdString() << " quotes \"" << quote.toStdString()
                              << "\", which the program never shows";
            for (auto it = bracket.globalMatch(text); it.hasNext();) {
                const QString caption = it.next().captured(1);
                EXPECT_TRUE(program.IsButton(caption))
                    << content.objectName.toStdString() << " names a button [" << caption.toStdString() << "]";
            }
        }
    }
    // The check itself tells a misquote from a quote.
    EXPECT_EQ(program.UnknownQuotes(R"(Wait for "The PF adjustment value has written properly.")"), QStringList());
    EXPECT_EQ(program.UnknownQuotes(R"(Wait for "The PF adjustment value has been written properly.")"),
              QStringList({"The PF adjustment value has been written properly."}));
    EXPECT_EQ(program.UnknownQuotes(R"(In the box "Set the PG lever to "+" position." set it to "+".)"), QStringList());
    EXPECT_FALSE(program.IsButton("Right Main Position 1"));
}

// The window says which way a larger value moves the print and how far a
// step goes; the sheet shows the same: 4 more moves the line 4/2880 inch
// right.
TEST(HowToRuleTest, FirstDotWindowSaysWhichWayAValueMovesTheLine)
{
    const QString said = HowToLandMarginAdjustContent().steps.join('\n');
    EXPECT_TRUE(said.contains("A larger value moves the line, and everything the printer prints, to the right, 1/2880 "
                              "inch a step; a smaller one to the left."));
    TestRig rig;
    rig.Connect();
    VirtualPrinter& printer = rig.printer.Printer();
    PrinterMechanism mechanism = printer.Mechanism();
    mechanism.Set(PrinterMechanism::FIRST_DOT, printer.InForce()[PrinterMechanism::FIRST_DOT] - 20);
    printer.SetMechanism(mechanism, "test");
    rig.ChooseItem("First dot position adjustment");
    const auto press = [&](const char* name) {
        rig.program.FormAdjust().findChild<QAbstractButton*>(name)->click();
        rig.Settle();
    };
    press("LandMarginCheckBtn");
    press("LandMarginPrintBtn");
    const std::optional<FirstDotLine> before = ReadFirstDotLine(printer.Tray().Last());
    press("SteptoRightBitBtn");
    press("LandMarginInputBtn");
    press("LandMarginPrintBtn");
    const std::optional<FirstDotLine> after = ReadFirstDotLine(printer.Tray().Last());
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->gap, 20);
    EXPECT_EQ(after->gap, 24);
}

// The first dot position window's rule, applied to the sheet on printers
// whose true value lies either way of the stored one, by a little or a lot:
// where no line is printed or it touches the edge, the value made 8 larger
// (the right picture button twice) and printed again until a gap shows; then
// the gap in steps taken off the value (arrows by one, picture buttons by
// four) and written. Printed again, the line touches the edge at its full
// width, and the printer holds its true value.
TEST(HowToRuleTest, FirstDotGapAddedToTheValuePutsTheLineOnTheEdge)
{
    for (const int off : {13, 40, 1, 0, -3, -30}) {
        SCOPED_TRACE(off);
        TestRig rig;
        rig.Connect();
        VirtualPrinter& printer = rig.printer.Printer();
        using M = PrinterMechanism;
        M mechanism = printer.Mechanism();
        const int stored = printer.InForce()[M::FIRST_DOT];
        mechanism.Set(M::FIRST_DOT, stored + off);
        printer.SetMechanism(mechanism, "test");

        TFormAdjust& main = rig.program.FormAdjust();
        rig.ChooseItem("First dot position adjustment");
        const auto press = [&](const char* name) {
            auto* button = main.findChild<QAbstractButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            button->click();
            rig.Settle();
        };
        const auto print = [&] {
            press("LandMarginPrintBtn");
            return ReadFirstDotLine(printer.Tray().Last());
        };
        auto* edit = main.findChild<QLineEdit*>("LandMarginInputEdit");
        press("LandMarginCheckBtn");
        ASSERT_EQ(edit->text(), QString::number(stored));

        std::optional<FirstDotLine> line = print();
        int prints = 1;
        while (!line || line->gap == 0) {
            ASSERT_LT(prints, 20);
            press("SteptoRightBitBtn");
            press("SteptoRightBitBtn");
            press("LandMarginInputBtn");
            line = print();
            ++prints;
        }
        const int fullWidth = line->width;
        for (int step = 0; step < line->gap / 4; ++step)
            press("SteptoLeftBitBtn");
        for (int step = 0; step < line->gap % 4; ++step)
            press("LandMarginInputUpDownDown");
        press("LandMarginInputBtn");

        const std::optional<FirstDotLine> after = print();
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->gap, 0);
        EXPECT_EQ(after->width, fullWidth);
        EXPECT_EQ(printer.Residuals()[M::FIRST_DOT], 0);
    }
}

TEST(HowToContentTest, StepsShowButtonCaptionsInBoldAndEscapeMarkup)
{
    EXPECT_EQ(HowToForm::StepHtml("Click [Print] then [Input]."), "Click <b>[Print]</b> then <b>[Input]</b>.");
    EXPECT_EQ(HowToForm::StepHtml("Set \"+\" & <check>"), "Set &quot;+&quot; &amp; &lt;check&gt;");
    EXPECT_EQ(HowToForm::StepHtml("No button here."), "No button here.");
}

} // namespace
