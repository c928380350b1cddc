/*
 * Tests the how-to windows, each built from one HowToContent. The parameterised suite runs every
 * check once per entry of THowToForm::AllContents, naming each case after the content's
 * objectName. The checks cover numbered steps in order, drawn and described pictures, uniquely
 * named labels, the window's flags and reopening. Separate tests pin the exact phrases each
 * window's steps must quote and the markup StepHtml produces.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTextDocumentFragment>

#include <ostream>

#include "app/howto/howtopicture.h"
#include "app/howtoform.h"

// Names a window in failure messages instead of dumping its bytes.
void PrintTo(const HowToContent& content, std::ostream* out)
{
    *out << content.objectName.toStdString();
}

namespace {

QString PlainText(const QLabel* label)
{
    // Step labels hold HTML, so this compares their text without bold tags or entities.
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

// Colours that cover a visible area of a rendered picture, its background
// aside; antialiasing shades along edges are too small to count.
int AreaColours(QWidget& picture, QColor background)
{
    // Converting to RGB32 lets every pixel be counted as one QRgb key, whatever format grab()
    // returns.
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
    THowToForm form(content);
    form.show();
    // At least three steps must exist before the loop runs.
    ASSERT_GE(content.steps.size(), 3);
    int previousTop = -1;
    // Label names count from 1, so step i is content.steps[i - 1].
    for (int i = 1; i <= content.steps.size(); ++i) {
        const auto* number = form.findChild<QLabel*>(QString("StepNo%1Lbl").arg(i));
        const auto* text = form.findChild<QLabel*>(QString("Step%1Lbl").arg(i));
        ASSERT_NE(number, nullptr) << i;
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(number->text(), QString("%1.").arg(i));
        EXPECT_EQ(PlainText(text), content.steps[i - 1]);
        EXPECT_EQ(text->accessibleName(), QString("%1. %2").arg(QString::number(i), content.steps[i - 1]));
        // Mapping to the form puts labels with different parents in one coordinate system.
        // previousTop starts at -1 so a first step at 0 passes the strict "below" check.
        const int top = text->mapTo(&form, QPoint(0, 0)).y();
        EXPECT_GT(top, previousTop) << "step " << i << " is not below step " << i - 1;
        // Each number label must be top-aligned with its step text.
        EXPECT_EQ(number->mapTo(&form, QPoint(0, 0)).y(), top) << i;
        previousTop = top;
    }
    // No label for a step past the last one, so the form adds no extra steps.
    EXPECT_EQ(form.findChild<QLabel*>(QString("Step%1Lbl").arg(content.steps.size() + 1)), nullptr);
}

TEST_P(HowToFormTest, HasPicturesThatAreDrawnAndDescribed)
{
    const HowToContent& content = GetParam();
    THowToForm form(content);
    form.show();
    const QList<THowToPicture*> pictures = form.findChildren<THowToPicture*>();
    // The counts must match and be non-zero, so every window has at least one picture.
    ASSERT_EQ(pictures.size(), content.pictures.size());
    ASSERT_FALSE(pictures.isEmpty());
    for (THowToPicture* picture : pictures) {
        EXPECT_FALSE(picture->accessibleDescription().isEmpty()) << picture->objectName().toStdString();
        // The light background colour is left out, and four area colours mean more than a blank or
        // single-colour box was drawn.
        EXPECT_GE(AreaColours(*picture, QColor(246, 247, 249)), 4) << picture->objectName().toStdString();
        EXPECT_TRUE(picture->isVisible());
    }
}

TEST_P(HowToFormTest, NamesEveryLabel)
{
    THowToForm form(GetParam());
    // Layout waits for the first show, so labels are counted only after show().
    EXPECT_FALSE(form.IsBuilt()) << "laid out only when first shown";
    form.show();
    QSet<QString> names;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        EXPECT_FALSE(label->objectName().isEmpty()) << label->text().toStdString();
        // A repeated object name fails here and prints that name.
        EXPECT_FALSE(names.contains(label->objectName())) << label->objectName().toStdString();
        names.insert(label->objectName());
    }
}

TEST_P(HowToFormTest, IsNonModalFixedAndClosesWithItsCloseBox)
{
    THowToForm form(GetParam());
    EXPECT_EQ(form.objectName(), GetParam().objectName);
    EXPECT_EQ(form.windowTitle(), GetParam().caption);
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(form.windowModality(), Qt::NonModal);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    form.show();
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.isVisible());
    // close() returning true means the window accepted closing, and the next show() must bring it
    // back.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_TRUE(form.isVisible()) << "opens again after being closed";
}

INSTANTIATE_TEST_SUITE_P(AllWindows, HowToFormTest, testing::ValuesIn(THowToForm::AllContents()),
                         [](const testing::TestParamInfo<HowToContent>& info) {
                             // The objectName becomes the case name, so it must be unique and
                             // valid in a test name.
                             return info.param.objectName.toStdString();
                         });

// The instructions must quote the panels' paper, button captions and value
// ranges exactly, or the technician looks for something that is not there.
TEST(HowToContentTest, QuotesPaperButtonsAndRangesOfTheirPanels)
{
    // Rows must follow AllContents' order, since they are matched by index and by name.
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
    };
    const QList<HowToContent> contents = THowToForm::AllContents();
    // Equal counts make a new window without a row here fail.
    ASSERT_EQ(contents.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < contents.size(); ++i) {
        const auto& [name, phrases] = expected[i];
        ASSERT_EQ(contents[i].objectName, name);
        // The raw step text is joined, so a phrase may be found in any step of the window, with
        // quotes still plain.
        const QString text = contents[i].steps.join('\n');
        for (const QString& phrase : phrases)
            EXPECT_TRUE(text.contains(phrase)) << name << " lacks " << phrase.toStdString();
    }
}

TEST(HowToContentTest, StepsShowButtonCaptionsInBoldAndEscapeMarkup)
{
    // Bracketed captions become bold, with the brackets kept inside the tag.
    EXPECT_EQ(THowToForm::StepHtml("Click [Print] then [Input]."), "Click <b>[Print]</b> then <b>[Input]</b>.");
    // Quotes, ampersands and angle brackets become entities, so step text never turns into markup.
    EXPECT_EQ(THowToForm::StepHtml("Set \"+\" & <check>"), "Set &quot;+&quot; &amp; &lt;check&gt;");
    EXPECT_EQ(THowToForm::StepHtml("No button here."), "No button here.");
}

} // namespace
