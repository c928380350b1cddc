/*
 * Builds the first dot position page and keeps its display consistent: one value, held within plus
 * or minus LIMIT steps, shown in a read-only edit, two complementary margin gauges and a distance
 * in millimetres. The arrow buttons, the up-down control and Read change the value;
 * SetFirstDotDisplay clamps and shows it, while ShowMargins redraws only the gauges and the
 * distance. Input, Read and Print go through RunItemOperation on the feedAdjustments record of the
 * shared ItemContext, and Input refuses out-of-range values before any write. Small helpers in the
 * unnamed namespace build the arrow icons and the gauges.
 */
#include "landmarginadjustpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "panels/paperfeed.h"
#include "procedures/programrecords.h"
#include "widgets/updown.h"

namespace {

// Chooses which of the five button icons ArrowPicture draws.
enum class Arrow {
    LeftEdge,
    Left,
    Centre,
    Right,
    RightEdge
};

// The pictures of the five buttons: arrows toward an edge, one step, or
// the middle.
QIcon ArrowPicture(Arrow arrow)
{
    // The icon is 22 by 14 pixels; every shape spans y 1 to 13, centred on y 7.
    QPixmap picture(22, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    // Draws a triangle with its tip at (tipX, 7) and its base as a vertical edge at baseX from y 1
    // to 13; a tip left of its base points left.
    const auto triangle = [&painter](double tipX, double baseX) {
        QPainterPath path;
        path.moveTo(tipX, 7);
        path.lineTo(baseX, 1);
        path.lineTo(baseX, 13);
        path.closeSubpath();
        painter.drawPath(path);
    };
    switch (arrow) {
    case Arrow::LeftEdge:
        // Left edge: a bar at the left end and two triangles pointing at it.
        painter.drawRect(QRectF(3, 1, 2.5, 12));
        triangle(6, 14);
        triangle(12, 20);
        break;
    case Arrow::Left:
        triangle(6, 16);
        break;
    case Arrow::Centre:
        // Centre: a bar across the middle of the 22-pixel width, with one triangle on each side
        // pointing in at it.
        painter.drawRect(QRectF(9.75, 1, 2.5, 12));
        triangle(8.5, 2);
        triangle(13.5, 20);
        break;
    case Arrow::Right:
        triangle(16, 6);
        break;
    case Arrow::RightEdge:
        // Right edge mirrors the left: a bar near the right end and two triangles pointing right
        // at it.
        painter.drawRect(QRectF(16.5, 1, 2.5, 12));
        triangle(16, 8);
        triangle(10, 2);
        break;
    }
    return QIcon(picture);
}

QPushButton* PictureButton(const QString& name, Arrow arrow, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(ArrowPicture(arrow));
    // The icon size equals the pixmap size, so the arrows are drawn without scaling.
    button->setIconSize(QSize(22, 14));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFixedSize(36, 26);
    return button;
}

QProgressBar* Gauge(const QString& name, const QString& caption, QWidget* parent)
{
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(name);
    gauge->setAccessibleName(caption);
    // Gauges run 0 to 100 and start at 50, the middle, which matches the value 0 the edit starts
    // with.
    gauge->setRange(0, 100);
    gauge->setValue(50);
    gauge->setFixedHeight(18);
    return gauge;
}

} // namespace

LandMarginAdjustPanel::LandMarginAdjustPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* input = new QGroupBox("Input", this);
    input->setObjectName("LandMarginInputGrp");
    auto* grid = new QGridLayout(input);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    const QString leftCaption = "Remainder of left margin";
    const QString rightCaption = "Remainder of right margin";
    leftGauge_ = Gauge("LeftMarginGauge", leftCaption, input);
    rightGauge_ = Gauge("RightMarginGauge", rightCaption, input);
    grid->addWidget(NewText(leftCaption, input), 0, 0);
    grid->addWidget(NewText(rightCaption, input), 0, 1);
    grid->addWidget(leftGauge_, 1, 0);
    grid->addWidget(rightGauge_, 1, 1);

    // Starts at "0", the centred value that the gauges show as 50.
    edit_ = new QLineEdit("0", input);
    edit_->setObjectName("LandMarginInputEdit");
    edit_->setAccessibleName("First dot position");
    // Values change only by the arrows, the picture buttons and "Read".
    edit_->setReadOnly(true);
    edit_->setFixedWidth(50);
    edit_->setAlignment(Qt::AlignRight);
    // The up-down gets the edit and the plus or minus LIMIT range; its Stepped signal makes the
    // gauges redraw from the edit's text.
    upDown_ = new UpDown("LandMarginInputUpDown", edit_, -LIMIT, LIMIT, input);
    realValue_ = new QLabel(input);
    realValue_->setObjectName("LandMarginInputRealValuePnl");
    realValue_->setAccessibleName("Distance");
    realValue_->setFrameShape(QFrame::Panel);
    realValue_->setFrameShadow(QFrame::Sunken);
    realValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    realValue_->setFixedSize(96, 22);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(4);
    valueRow->addWidget(edit_);
    valueRow->addWidget(upDown_);
    valueRow->addSpacing(12);
    valueRow->addWidget(realValue_);
    valueRow->addStretch(1);
    grid->addLayout(valueRow, 2, 0, 1, 2);

    auto* leftEdge = PictureButton("GotoLeftEdgeBitBtn", Arrow::LeftEdge, "To the edge of left", input);
    auto* stepLeft = PictureButton("SteptoLeftBitBtn", Arrow::Left, "To the left four points at a time", input);
    auto* centre = PictureButton("CenteringBitBtn", Arrow::Centre, "Centering", input);
    auto* stepRight = PictureButton("SteptoRightBitBtn", Arrow::Right, "To the right four points at a time", input);
    auto* rightEdge = PictureButton("GotoRightEdgeBitBtn", Arrow::RightEdge, "To the edge of right", input);
    auto* write = NewButton("LandMarginInputBtn", "Input", input);
    auto* read = NewButton("LandMarginCheckBtn", "Read", input);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(3);
    for (QPushButton* button : {leftEdge, stepLeft, centre, stepRight, rightEdge})
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    buttonRow->addWidget(write);
    buttonRow->addWidget(read);
    grid->addLayout(buttonRow, 3, 0, 1, 2);
    Content()->addWidget(input);

    // The paper feed button is built by NewPaperFeedButton with the context; this constructor
    // connects no handler to it.
    auto* feed = NewPaperFeedButton("LandMarginFeedBtn", context_, this);
    Content()->addWidget(NewGroup("LandMarginFeedGrp", "Paper feed",
                                  {NewText("Click the [Paper feed] button then the printer perform paper feed.", this)},
                                  feed, this));
    auto* print = NewButton("LandMarginPrintBtn", "Print", this);
    Content()->addWidget(NewGroup("LandMarginPrintGrp", "Print",
                                  {NewText("Click the [Print] button then the printer prints check pattern.", this)},
                                  print, this));
    auto* howTo = NewButton("LandMarginHowToAdjustBtn", "How to adjust", this);
    Content()->addLayout(RightAligned(howTo));

    connect(upDown_, &UpDown::Stepped, this, [this] { LandMarginInputUpDownClick(); });
    connect(stepLeft, &QPushButton::clicked, this, [this] { SteptoLeftBitBtnClick(); });
    connect(stepRight, &QPushButton::clicked, this, [this] { SteptoRightBitBtnClick(); });
    connect(leftEdge, &QPushButton::clicked, this, [this] { GotoLeftEdgeBitBtnClick(); });
    connect(rightEdge, &QPushButton::clicked, this, [this] { GotoRightEdgeBitBtnClick(); });
    connect(centre, &QPushButton::clicked, this, [this] { CenteringBitBtnClick(); });
    connect(write, &QPushButton::clicked, this, [this] { LandMarginInputBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { LandMarginCheckBtnClick(); });
    connect(print, &QPushButton::clicked, this, [this] { LandMarginPrintBtnClick(); });
    connect(howTo, &QPushButton::clicked, this, [this] { LandMarginHowToAdjustBtnClick(); });
}

void LandMarginAdjustPanel::ShowMargins(float value)
{
    // Single precision, truncated toward zero; the edges are forced to full scale.
    auto offset = static_cast<int>(value / GAUGE_DIVISOR * 100.0F);
    // At 72 the formula gives only 49.6, truncated to 49, so the limits are set to plus or minus
    // 50 to reach 100 and 0 exactly.
    if (value >= LIMIT)
        offset = 50;
    if (value <= -LIMIT)
        offset = -50;
    leftGauge_->setValue(offset + 50);
    // The right gauge is the complement of the left, so the two always add up to 100.
    rightGauge_->setValue(100 - leftGauge_->value());
    // Example: 72 steps give 72 * 0.0088194 = 0.635 mm, shown as "0.6350 mm"; negative values show
    // a minus sign.
    const float millimetres = FIRST_DOT_MM_PER_STEP * value;
    realValue_->setText(QString::number(millimetres, 'f', 4) + " mm");
}

void LandMarginAdjustPanel::SetFirstDotDisplay(int value)
{
    // Example: stepping left from -70 gives -74, which is clamped to -72.
    value = std::clamp(value, -LIMIT, LIMIT);
    edit_->setText(QString::number(value));
    ShowMargins(static_cast<float>(value));
}

int LandMarginAdjustPanel::EditValue() const
{
    // FeedAdjustments::FirstDotValue decides what the edit text converts to; the step buttons and
    // Input both read the value through it.
    return FeedAdjustments::FirstDotValue(edit_->text().toStdString());
}

void LandMarginAdjustPanel::LandMarginInputUpDownClick()
{
    bool number = false;
    // Parsed directly as a float rather than through EditValue; if the text is not a number the
    // gauges keep their last state.
    const float value = edit_->text().toFloat(&number);
    if (number)
        ShowMargins(value);
}

void LandMarginAdjustPanel::SteptoLeftBitBtnClick()
{
    // STEP is 4, so each click moves the value four steps before SetFirstDotDisplay clamps it.
    SetFirstDotDisplay(EditValue() - STEP);
}

void LandMarginAdjustPanel::SteptoRightBitBtnClick()
{
    SetFirstDotDisplay(EditValue() + STEP);
}

void LandMarginAdjustPanel::GotoLeftEdgeBitBtnClick()
{
    SetFirstDotDisplay(-LIMIT);
}

void LandMarginAdjustPanel::GotoRightEdgeBitBtnClick()
{
    SetFirstDotDisplay(LIMIT);
}

void LandMarginAdjustPanel::CenteringBitBtnClick()
{
    SetFirstDotDisplay(0);
}

void LandMarginAdjustPanel::LandMarginInputBtnClick()
{
    const int value = EditValue();
    // Checked here because the edit can hold a value outside the range, such as one Read left
    // unclamped; nothing is written in that case and focus returns to the edit.
    if (value > LIMIT || value < -LIMIT) {
        edit_->setFocus();
        context_.PutStatusMessage(MSG_ERROR, "A range of input value is -72 to 72.");
        return;
    }
    RunItemOperation(context_,
                     {.busyText = "Writing now...",
                      .operation = [this, value] { return context_.Records().feedAdjustments.WriteFirstDot(value); },
                      .doneText = "The first dot position adjustment value has written properly."});
}

void LandMarginAdjustPanel::LandMarginCheckBtnClick()
{
    // Cleared first, so the edit stays empty unless the shown callback below sets it.
    edit_->clear();
    int value = 0;
    RunItemOperation(context_,
                     {.busyText = "Reading now...",
                      .operation = [&] { return context_.Records().feedAdjustments.ReadFirstDot(value); },
                      .shown =
                          [&] {
                              // Example: a stored 80 makes the gauges and distance show 72, while
                              // the edit then shows 80.
                              SetFirstDotDisplay(value);
                              // The value as stored, also where the display had to clamp it.
                              edit_->setText(QString::number(value));
                          },
                      .doneText = "The first dot position adjustment value has read properly."});
}

void LandMarginAdjustPanel::LandMarginPrintBtnClick()
{
    // The pattern print takes no value from the edit; only Input writes the value.
    RunItemOperation(context_,
                     {.busyText = "Printing now...",
                      .operation = [this] { return context_.Records().feedAdjustments.PrintFirstDotPattern(); },
                      .doneText = "The first dot position pattern print has completed."});
}

void LandMarginAdjustPanel::LandMarginHowToAdjustBtnClick()
{
    // The how-to page is opened by its form name through the context.
    context_.ShowHowTo("HowToLandMarginAdjustForm");
}
