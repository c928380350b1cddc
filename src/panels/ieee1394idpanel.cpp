/*
 * Builds the IEEE1394 ID page: an edit and OK button write the ID through the ieee1394 record, and
 * a Read ID button reads it back into the status line. Both actions go through RunItemOperation
 * with the shared ItemContext, leaving the busy and done behaviour at the defaults of its option
 * struct. A successful write also hands the text to the context as the adjusted value for
 * "ShowIEEE1394IDPnl". The port illustration is drawn in code and kept by the picture label.
 */
#include "ieee1394idpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <string>

#include "howto/sketch.h"
#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelwidgets.h"
#include "procedures/programrecords.h"
#include "widgets/uppercaseedit.h"

Ieee1394IdPanel::Ieee1394IdPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    auto* writeText = NewPanelText("Input the IEEE1394 ID to edit- box and click the [OK] button. Then the IEEE1394 "
                                   "ID is written in EEPROM.",
                                   "IEEE1394IDWriteLbl", this);
    edit_ = new UpperCaseEdit("IEEE1394IDInputEdit", "IEEE1394 ID", this);
    edit_->setFixedWidth(140);
    // Making the edit the buddy of the instruction text ties that label to the field it describes.
    writeText->setBuddy(edit_);
    auto* ok = NewPanelButton("OK", "IEEE1394IDInputOKBtn", this);
    // Enter in the edit writes the ID.
    ok->setDefault(true);
    auto* writeRow = new QHBoxLayout;
    writeRow->addStretch(1);
    writeRow->addWidget(edit_);
    writeRow->addWidget(ok);
    writeRow->addStretch(1);

    auto* picture = new QLabel(this);
    picture->setObjectName("IEEE1394IDImage");
    picture->setAccessibleName("IEEE1394 port");
    picture->setPixmap(PortPicture());
    picture->setAlignment(Qt::AlignCenter);

    auto* readText = NewPanelText("Click the [Read ID] button to read present IEEE1394 ID.", "IEEE1394IDReadLbl", this);
    auto* read = NewPanelButton("Read ID", "IEEE1394IDReadBtn", this);
    auto* readRow = new QHBoxLayout;
    readRow->addStretch(1);
    readRow->addWidget(read);
    readRow->addStretch(1);

    Content()->addWidget(writeText);
    Content()->addLayout(writeRow);
    Content()->addWidget(picture);
    Content()->addWidget(readText);
    Content()->addLayout(readRow);

    connect(ok, &QPushButton::clicked, this, [this] { IEEE1394IDInputOKBtnClick(); });
    connect(read, &QPushButton::clicked, this, [this] { IEEE1394IDReadBtnClick(); });
}

void Ieee1394IdPanel::IEEE1394IDInputOKBtnClick()
{
    // The text is read once before the operation and written as Latin-1 bytes; this method checks
    // neither its length nor its digits.
    const QString text = edit_->text();
    const ResultCode rc = RunItemOperation(
        context_,
        {.busyText = "Writing now...",
         .operation = [&] { return context_.Records().ieee1394.WriteIeee1394Id(text.toLatin1().toStdString()); },
         .doneText = "The IEEE 1394 ID has written properly."});
    // The summary is updated only after a successful write, with the text exactly as entered.
    if (rc == RC_OK)
        context_.SetAdjustedItem("ShowIEEE1394IDPnl", text);
}

void Ieee1394IdPanel::IEEE1394IDReadBtnClick()
{
    std::string id;
    // The done text "IEEE1394 ID = " is only a prefix; on success the ID read into id is appended
    // right after it.
    const ResultCode rc = RunItemOperation(context_,
                                           {.busyText = "Reading now...",
                                            .operation = [&] { return context_.Records().ieee1394.ReadIeee1394Id(id); },
                                            .doneText = "IEEE1394 ID = "});
    // On failure nothing is appended, so no partial ID follows the error.
    if (rc == RC_OK)
        context_.PutStatusMessage(MSG_APPEND, QString::fromLatin1(id.c_str()));
}

QPixmap Ieee1394IdPanel::PortPicture()
{
    // A 300 by 96 transparent pixmap: the printer back fills the left half, the ID box the right.
    QPixmap pixmap(300, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The back of the printer with its IEEE1394 port.
    const QRectF back(8, 10, 150, 76);
    p.setPen(QPen(Sketch::FRAME, 1.2));
    p.setBrush(Sketch::BACKGROUND);
    p.drawRoundedRect(back, 6, 6);
    const QRectF port(52, 34, 44, 24);
    p.setPen(QPen(Sketch::BLACK, 1.4));
    p.setBrush(Sketch::METAL);
    // The port outline has five sides: a flat top, straight sides that stop 8 pixels above the
    // bottom, and two slanted edges meeting at the bottom centre.
    QPainterPath shape;
    shape.moveTo(port.left(), port.top());
    shape.lineTo(port.right(), port.top());
    shape.lineTo(port.right(), port.bottom() - 8);
    shape.lineTo(port.center().x(), port.bottom());
    shape.lineTo(port.left(), port.bottom() - 8);
    shape.closeSubpath();
    p.drawPath(shape);
    Sketch::Text(p, QRectF(back.left(), back.top() + 4, back.width(), 18), "IEEE 1394", 11, Qt::AlignCenter,
                 Sketch::MUTED, true);

    // Its ID: ten hex digits, the first three bytes fixed by the rule.
    Sketch::Arrow(p, QPointF(port.right() + 8, port.center().y()), QPointF(182, port.center().y()));
    const QRectF id(186, 30, 108, 32);
    p.setPen(QPen(Sketch::PAPER_EDGE, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(id, 3, 3);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(13);
    mono.setBold(true);
    p.setFont(mono);
    p.setPen(Sketch::TEXT);
    // A fixed sample string in a bold 13-pixel monospace font, centred in the white box; the
    // smaller muted line below it is fixed text as well.
    p.drawText(id, Qt::AlignCenter, "00000A1234");
    Sketch::Text(p, QRectF(id.left(), id.bottom() + 2, id.width(), 16), "00 00 07-0D", 10, Qt::AlignCenter,
                 Sketch::MUTED);
    return pixmap;
}
