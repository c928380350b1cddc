/*
 * Shows one HowToContent as a modeless dialog. The constructor only copies the content and sets
 * the name and title. The widgets are built by Build on the first setVisible(true), and Build then
 * sets a fixed window size. Build puts a bold summary above two columns, the numbered steps and
 * the pictures with their captions, inside a scroll area. StepHtml turns a step into escaped rich
 * text with bracketed captions in bold, and AllContents returns all ten instruction sets the
 * header declares.
 */
#include "howtoform.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "howto/howtopicture.h"

#include <algorithm>

namespace {

constexpr int WINDOW_WIDTH = 780;
constexpr int MAX_WINDOW_HEIGHT = 560;
constexpr int MIN_WINDOW_HEIGHT = 320;

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    // Plain text, so characters such as < and & in names or descriptions show as typed. Wrapped
    // and top-left aligned; callers change any of these afterwards, as the step labels do.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLayout* StepsLayout(const QStringList& steps, QWidget* parent)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(9);
    grid->setColumnStretch(1, 1);
    // Step n goes to grid row n - 1: its number in column 0 and its text in column 1, which takes
    // the spare width.
    int number = 1;
    for (const QString& step : steps) {
        auto* numberLabel = NewLabel(QString("StepNo%1Lbl").arg(number), QString("%1.").arg(number), parent);
        numberLabel->setWordWrap(false);
        numberLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QFont bold = numberLabel->font();
        bold.setBold(true);
        numberLabel->setFont(bold);
        // Sized to fit "10." in bold, so one-digit and two-digit numbers right-align in the same
        // width.
        numberLabel->setMinimumWidth(numberLabel->fontMetrics().horizontalAdvance("10."));
        auto* text = NewLabel(QString("Step%1Lbl").arg(number), HowToForm::StepHtml(step), parent);
        text->setTextFormat(Qt::RichText);
        // Built from the raw step, so screen readers get the text without the bold markup.
        text->setAccessibleName(QString("%1. %2").arg(QString::number(number), step));
        grid->addWidget(numberLabel, number - 1, 0);
        grid->addWidget(text, number - 1, 1);
        ++number;
    }
    // After the loop, number - 1 equals the step count. That row, empty below the last step, takes
    // the spare height and keeps the steps at the top; with no steps it is row 0.
    grid->setRowStretch(number - 1, 1);
    return grid;
}

QLayout* PicturesLayout(const QList<HowToPicture>& pictures, QWidget* parent)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    for (const HowToPicture& picture : pictures) {
        auto* view = new HowToPictureView(picture, parent);
        auto* caption = NewLabel(picture.objectName + "Lbl", picture.description, parent);
        // Fixed to the picture's width, so the caption wraps under its picture instead of widening
        // the column.
        caption->setFixedWidth(picture.size.width());
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, QColor(88, 94, 104));
        caption->setPalette(palette);
        QFont small = caption->font();
        small.setPointSizeF(small.pointSizeF() * 0.92);
        caption->setFont(small);
        column->addWidget(view);
        column->addWidget(caption);
        column->addSpacing(10);
    }
    // Keeps the pictures at the top when the steps column is taller.
    column->addStretch(1);
    return column;
}

} // namespace

HowToForm::HowToForm(const HowToContent& content, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , content_(content)
{
    setObjectName(content.objectName);
    setWindowTitle(content.caption);
    setModal(false);
}

void HowToForm::setVisible(bool visible)
{
    // Builds only on the first show; later hides and shows reuse the same widgets.
    if (visible && !built_)
        Build();
    QDialog::setVisible(visible);
}

void HowToForm::Build()
{
    // Set first, so Build runs once even if a later step shows the dialog again.
    built_ = true;
    const HowToContent& content = content_;

    // No parent here; the scroll area takes the page over in setWidget.
    auto* page = new QWidget;
    page->setObjectName("HowToPagePnl");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(18, 14, 18, 14);
    pageLayout->setSpacing(12);
    auto* summary = NewLabel("SummaryLbl", content.summary, page);
    QFont summaryFont = summary->font();
    summaryFont.setBold(true);
    summary->setFont(summaryFont);
    pageLayout->addWidget(summary);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    columns->addLayout(StepsLayout(content.steps, page), 1);
    columns->addLayout(PicturesLayout(content.pictures, page));
    pageLayout->addLayout(columns, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("HowToScrollArea");
    scroll->setFrameShape(QFrame::NoFrame);
    // No horizontal bar, and the widget is resizable, so the page takes the viewport's width and
    // the wrapped labels reflow to it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // As tall as the text needs, up to a height that fits any screen; the
    // rest scrolls.
    const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
    int needed = page->heightForWidth(WINDOW_WIDTH - scrollBar);
    // heightForWidth gives -1 when the layout has no height-for-width; the size hint's height is
    // used instead.
    if (needed < 0)
        needed = page->sizeHint().height();
    // For example, a needed height of 900 gives 560, and the rest scrolls; 200 gives 320.
    setFixedSize(WINDOW_WIDTH, std::clamp(needed, MIN_WINDOW_HEIGHT, MAX_WINDOW_HEIGHT));
}

QString HowToForm::StepHtml(const QString& step)
{
    // Captures "[", then one or more characters other than "]", then "]". So "[Print]" matches and
    // "[]" does not.
    static const QRegularExpression button(R"((\[[^\]]+\]))");
    // Escaping first keeps < and & literal, while the brackets pass through unchanged for the
    // pattern. The <b> tags are added after the escape, so they are not escaped themselves.
    QString html = step.toHtmlEscaped();
    html.replace(button, "<b>\\1</b>");
    return html;
}

QList<HowToContent> HowToForm::AllContents()
{
    // Each call builds fresh contents, in this fixed order.
    return {
        HowToHdAngAdjustContent(),      HowToPFAdjustContent(),   HowToCLShiftAdjustContent(),
        HowToBidAdjustContent(),        HowToPWAdjustContent(),   HowToCutPosAdjustContent(),
        HowToPGAdjustContent(),         HowToCheckA4PatContent(), HowToCleanContent(),
        HowToLandMarginAdjustContent(),
    };
}
