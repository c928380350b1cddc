/*
 * Builds the head ID page and drives its three actions: writing the typed 25-character ID through
 * the head ID record, reading it back, and switching to the head check print page. Each write or
 * read goes through RunItemOperation with the shared ItemContext, which supplies the records, the
 * status line and the panel switching. A successful write also passes the ID, split into two
 * groups, to the context as the adjusted value for "ShowHeadIDLbl". The label illustration is
 * drawn in code at construction and holds no state.
 */
#include "headidinputpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <string>

#include "howto/sketch.h"
#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"
#include "widgets/uppercaseedit.h"

namespace {

// The ID printed on the sample label: any valid ID would do.
const char* const SAMPLE_ID = "10A1B2C3DUUUUUU7UUUUUU21Z";
// Position where the ID is split for the summary: a 25-character ID becomes its first 13
// characters, a space and the last 12.
constexpr int SUMMARY_SPLIT = 13;

} // namespace

HeadIdInputPanel::HeadIdInputPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* printText =
        NewPanelText("Click the [Go to print page] button to print the head check pattern.", "HeadIDPrintLbl", this);
    auto* printShow = NewPanelButton("Go to print page", "HeadCheckPrintShowBtn", this);
    auto* printRow = new QHBoxLayout;
    printRow->addStretch(1);
    printRow->addWidget(printShow);

    auto* picture = new QLabel(this);
    picture->setObjectName("HeadIDImage");
    picture->setAccessibleName("Head label");
    picture->setPixmap(HeadLabelPicture());
    picture->setAlignment(Qt::AlignCenter);

    auto* enterText = NewPanelText("Enter the Head ID (25 digits).", "HeadIDEnterLbl", this);
    // Monospace with a TypeWriter hint gives each of the 25 characters the same width, so they are
    // easy to count against the label.
    edit_ = new UpperCaseEdit("HeadIDInputEdit", "Head ID", this);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    edit_->setFont(mono);
    // Making the edit the buddy of the prompt ties that label's mnemonic and meaning to the field
    // it describes.
    enterText->setBuddy(edit_);
    auto* writeText =
        NewPanelText("Click the [Input] button to write the Head ID value to the EEPROM.", "HeadIDWriteLbl", this);

    auto* input = NewPanelButton("Input", "HeadIDInputOKBtn", this);
    input->setDefault(true);
    auto* read = NewPanelButton("Read", "HeadIDReadBtn", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(input);
    buttons->addWidget(read);
    buttons->addStretch(1);

    Content()->addWidget(printText);
    Content()->addLayout(printRow);
    Content()->addWidget(picture);
    Content()->addWidget(enterText);
    Content()->addWidget(edit_);
    Content()->addWidget(writeText);
    Content()->addSpacing(6);
    Content()->addLayout(buttons);

    // Return in the edit and the Input button both lead to the same write handler.
    connect(input, &QPushButton::clicked, this, [this] { HeadIDInputOKBtnClick(); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] { HeadIDInputOKBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { HeadIDReadBtnClick(); });
    connect(printShow, &QPushButton::clicked, this, [this] { HeadCheckPrintShowBtnClick(); });
}

void HeadIdInputPanel::Reset()
{
    // Only focus is reset; text typed earlier stays in the edit.
    edit_->setFocus();
}

void HeadIdInputPanel::HeadIDInputOKBtnClick()
{
    // No length or character check happens in this method; the text goes to WriteHeadId as Latin-1
    // bytes.
    const QString text = edit_->text();
    const ResultCode rc = RunItemOperation(
        context_,
        {.busy = ItemOperation::Busy::Tolerant,
         .busyText = "Writing now...",
         .operation = [&] { return context_.Records().headId.WriteHeadId(text.toLatin1().toStdString()); },
         .done = ItemOperation::Done::Plain,
         .doneText = "The head ID write function has completed.",
         // The ID is to be typed again.
         .operationFailed = [this] { edit_->setFocus(); }});
    // On any failure the summary keeps its old value; only a written ID reaches it.
    if (rc != RC_OK)
        return;
    // Example: "ABCDEFGHIJKLMNOPQRSTUVWXY" is shown as "ABCDEFGHIJKLM NOPQRSTUVWXY"; shorter text
    // still works, since left and mid return only what there is.
    context_.SetAdjustedItem("ShowHeadIDLbl", text.left(SUMMARY_SPLIT) + " " + text.mid(SUMMARY_SPLIT));
}

void HeadIdInputPanel::HeadIDReadBtnClick()
{
    std::string id;
    bool valid = false;
    const ResultCode rc =
        RunItemOperation(context_,
                         {.busy = ItemOperation::Busy::Tolerant,
                          .busyText = "Reading now...",
                          .operation = [&] { return context_.Records().headId.ReadHeadId(id, valid); },
                          .done = ItemOperation::Done::None});
    // Done::None suppresses the plain completion text, because the message written below depends
    // on the validity flag.
    if (rc != RC_OK)
        return;
    // A read can succeed yet report the stored ID as invalid; that case ends with an error message
    // instead of the ID.
    if (!valid) {
        context_.PutStatusMessage(MSG_ERROR, "The head ID in EEPROM is invalid.");
        return;
    }
    // The message is built in two parts: MSG_DONE starts it and MSG_APPEND adds the ID after "Head
    // ID = ".
    context_.PutStatusMessage(MSG_DONE, "Head ID = ");
    context_.PutStatusMessage(MSG_APPEND, QString::fromLatin1(id.c_str()));
}

void HeadIdInputPanel::HeadCheckPrintShowBtnClick()
{
    // All item panels are hidden before the head check print page is shown by its panel name; that
    // page is an Inner registry entry with no list row.
    context_.HideAllItemPanels(false);
    context_.ShowPanel("HeadCheckPrintPnl");
}

QPixmap HeadIdInputPanel::HeadLabelPicture()
{
    // 300 by 92 pixels on a transparent background, so the picture sits on any panel colour.
    const QSize size(300, 92);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The head from above, its label on top.
    const QRectF head(6, 6, 288, 80);
    p.setPen(QPen(Sketch::FRAME, 1.2));
    p.setBrush(Sketch::METAL.lighter(125));
    p.drawRoundedRect(head, 8, 8);
    const QRectF label(20, 14, 260, 64);
    p.setPen(QPen(Sketch::PAPER_EDGE, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(label, 3, 3);

    // A bar code over the ID, as the label carries it.
    p.setPen(Qt::NoPen);
    p.setBrush(Sketch::BLACK);
    // Bars start 12 pixels inside the label and stop before reaching 12 pixels from its right
    // edge.
    double x = label.left() + 12;
    for (int i = 0; x < label.right() - 12; ++i) {
        // Widths and gaps come from the loop index alone, a fixed pattern independent of the ID: i
        // = 0 gives a 2.4 bar and 2.2 gap, i = 1 a 0.9 bar and 1.4 gap, i = 3 a 1.6 bar and 1.4
        // gap.
        const double width = (i * 7 % 5 == 0) ? 2.4 : ((i % 3 == 0) ? 1.6 : 0.9);
        p.drawRect(QRectF(x, label.top() + 6, width, 20));
        x += width + ((i * 5 % 4 == 0) ? 2.2 : 1.4);
    }
    const QString id = SAMPLE_ID;
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(14);
    mono.setBold(true);
    p.setFont(mono);
    p.setPen(Sketch::TEXT);
    p.drawText(QRectF(label.left(), label.top() + 30, label.width(), 30), Qt::AlignCenter, id);

    // The 25 characters run from the first on the left.
    p.setPen(QPen(Sketch::PICK, 1.4));
    p.setBrush(Qt::NoBrush);
    // The highlight frame is inset 8 pixels on each side of the label and starts 3 pixels into the
    // 30-pixel text band, around the drawn ID.
    p.drawRoundedRect(QRectF(label.left() + 8, label.top() + 33, label.width() - 16, 24), 4, 4);
    return pixmap;
}
