/*
 * Builds the CR motor drive dispersion page: five replaced-part checkboxes, a drawn picture that
 * rings the ticked parts, and an OK button. Every toggle repaints the picture, which asks the
 * panel for the current ticks through a callback instead of keeping its own copy. OK stops unless
 * the main board, PS board or CR motor is ticked. After an OK/Cancel question it measures the
 * dispersion when both guide shafts are ticked, and otherwise writes the default value, in both
 * cases through RunItemOperation.
 */
#include "crheatprotectoffsetpanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <functional>

#include "howto/sketch.h"
#include "items/itemcontext.h"
#include "items/itemoperation.h"
#include "panels/panelparts.h"
#include "platform/clock.h"
#include "platform/dialogservice.h"
#include "procedures/programrecords.h"

namespace {

// The printer's insides seen from above: the two guide shafts with the
// carriage, the CR motor driving it, the main board and the PS board. The
// parts ticked in the list are ringed, so the technician sees what was
// named.
class CRPartsPicture final : public QWidget {
public:
    // Which parts are ticked, in the order main board, PS board, CR motor,
    // main shaft, sub shaft.
    using Ticked = std::function<std::array<bool, 5>()>;

    // The size is fixed because every coordinate in paintEvent is an absolute position inside 176
    // by 134 pixels.
    CRPartsPicture(Ticked ticked, QWidget* parent)
        : QWidget(parent)
        , ticked_(std::move(ticked))
    {
        setObjectName("CRHeatProtectOffsetImage");
        setAccessibleName("Printer parts: main board, PS board, CR motor, CR guide shafts");
        setFixedSize(176, 134);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        using namespace Sketch;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ticks are asked for again on every paint, so the rings match the boxes as they are
        // at that moment.
        const std::array<bool, 5> ticked = ticked_();
        // The half-pixel inset puts the 1-pixel frame on pixel centres, inside the widget's edge.
        const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(FRAME, 1));
        p.setBrush(BACKGROUND);
        p.drawRoundedRect(all, 4, 4);

        // Guide shafts, sub at the back, main at the front, with the carriage on them.
        const double left = 14;
        const double right = 132;
        const double subY = 24;
        const double mainY = 50;
        Shaft(p, left, right, subY, 5);
        Shaft(p, left, right, mainY, 7);
        Sketch::Text(p, QRectF(left, 4, 118, 11), "CR guide shaft(sub)", 9, Qt::AlignLeft, MUTED);
        Sketch::Text(p, QRectF(left, mainY + 11, 118, 11), "CR guide shaft(main)", 9, Qt::AlignLeft, MUTED);
        // The carriage spans both shafts: it starts 7 above the sub shaft at y 17 and is 40 tall,
        // so it reaches y 57, which is 7 below the main shaft.
        const QRectF carriage(52, subY - 7, 30, mainY - subY + 14);
        p.setPen(QPen(TEXT, 1));
        p.setBrush(QColor(220, 224, 230));
        p.drawRoundedRect(carriage, 3, 3);
        Sketch::Text(p, carriage, "CR", 9, Qt::AlignCenter, TEXT, true);

        // The motor at the right end, its belt running to the carriage.
        const QPointF motor(150, (subY + mainY) / 2);
        p.setPen(QPen(MUTED, 1.2));
        p.drawLine(QPointF(carriage.right(), motor.y()), QPointF(motor.x() - 10, motor.y()));
        p.setPen(QPen(TEXT, 1));
        p.setBrush(METAL);
        p.drawEllipse(motor, 10, 10);
        p.setBrush(TEXT);
        p.drawEllipse(motor, 2.5, 2.5);
        Sketch::Text(p, QRectF(motor.x() - 28, mainY + 11, 56, 11), "CR motor", 9, Qt::AlignCenter, MUTED);

        // The two boards below the mechanism.
        const QRectF board(12, 88, 82, 36);
        p.setPen(QPen(QColor(24, 96, 52), 1));
        p.setBrush(QColor(62, 150, 92));
        p.drawRoundedRect(board, 2, 2);
        p.setBrush(QColor(36, 40, 46));
        // Three chips, drawn at x 20, 36 and 52 near the top of the board.
        for (int chip = 0; chip < 3; ++chip)
            p.drawRect(QRectF(board.left() + 8 + chip * 16, board.top() + 6, 10, 8));
        Sketch::Text(p, board.adjusted(0, 14, 0, 0), "main board", 9, Qt::AlignCenter, Qt::white, true);
        const QRectF ps(104, 88, 60, 36);
        p.setPen(QPen(QColor(90, 70, 30), 1));
        p.setBrush(QColor(196, 160, 84));
        p.drawRoundedRect(ps, 2, 2);
        Sketch::Text(p, ps, "PS board", 9, Qt::AlignCenter, TEXT, true);

        // The ring areas are listed in the Ticked order, and ticked[i] rings rings[i]. This order,
        // the callback's order and the Ticked comment must stay the same.
        const QRectF rings[5] = {
            board,
            ps,
            QRectF(motor.x() - 11, motor.y() - 11, 22, 22),
            QRectF(left - 2, mainY - 4, right - left + 4, 8),
            QRectF(left - 2, subY - 3, right - left + 4, 6),
        };
        for (std::size_t part = 0; part < ticked.size(); ++part) {
            if (ticked[part])
                Pick(p, rings[part]);
        }
    }

private:
    Ticked ticked_;
};

} // namespace

CRHeatProtectOffsetPanel::CRHeatProtectOffsetPanel(const ItemEntry& entry, ItemContext& context)
    : ItemPanel(entry)
    , context_(context)
{
    Content()->setSpacing(4);
    Content()->addWidget(
        NewText("Select and mark your replaced part(s) from followings, then press [OK] button.You can "
                "select multiple items.",
                this, "CRHeatProtectSelectLbl"));
    Content()->addWidget(NewText("Be sure to perform this sequence when you replace a 1.main board, 2.CR motor or 3.PS "
                                 "board with new one. Excepting its case, do not perform this sequence.",
                                 this, "CRHeatProtectWhenLbl"));
    Content()->addWidget(NewText("When you replace only the main board, we recommend to perform the EEPROM data copy "
                                 "function.",
                                 this, "CRHeatProtectCopyLbl"));
    Content()->addWidget(NewText("If the copy function finished properly, this sequence is not necessary.", this,
                                 "CRHeatProtectNotNecessaryLbl"));
    Content()->addWidget(
        NewText("This function is found under the Maintenance Tab.", this, "CRHeatProtectMaintenanceLbl"));

    auto* parts = new QGroupBox("replaced parts", this);
    parts->setObjectName("CRHeatProtectPartsGrp");
    parts->setAccessibleName("replaced parts");
    auto* list = new QVBoxLayout(parts);
    list->setContentsMargins(8, 2, 8, 4);
    list->setSpacing(1);
    // Makes one checkbox inside the group, gives it its object name and accessible name, and adds
    // it to the list.
    auto box = [&](const char* caption, const char* name) {
        auto* check = new QCheckBox(caption, parts);
        check->setObjectName(name);
        check->setAccessibleName(caption);
        list->addWidget(check);
        return check;
    };
    mainBoard_ = box("main board", "ReplaceMainBoardCheckBox");
    psBoard_ = box("PS board", "ReplacePSBoardCheckBox");
    crMotor_ = box("CR motor", "ReplaceCRMotorCheckBox");
    mainShaft_ = box("CR guide shaft(main)", "ReplaceCRMainShaftCheckBox");
    subShaft_ = box("CR guide shaft(sub)", "ReplaceCRSubShaftCheckBox");

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("CRHeatProtectOffsetOKBtn");
    ok->setAccessibleName("OK");
    ok->setDefault(true);

    // The array order must match CRPartsPicture::Ticked: main board, PS board, CR motor, main
    // shaft, sub shaft. Otherwise the wrong part gets ringed.
    picture_ = new CRPartsPicture(
        [this] {
            return std::array<bool, 5>{mainBoard_->isChecked(), psBoard_->isChecked(), crMotor_->isChecked(),
                                       mainShaft_->isChecked(), subShaft_->isChecked()};
        },
        this);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(parts);
    right->addWidget(ok, 0, Qt::AlignRight);
    auto* row = new QHBoxLayout;
    row->addWidget(picture_, 0, Qt::AlignTop);
    row->addLayout(right, 1);
    Content()->addSpacing(2);
    Content()->addLayout(row);

    // The picture has no other way to learn about a change, so every toggle schedules a repaint of
    // it.
    for (QCheckBox* check : {mainBoard_, psBoard_, crMotor_, mainShaft_, subShaft_})
        connect(check, &QCheckBox::toggled, picture_, qOverload<>(&QWidget::update));
    connect(ok, &QPushButton::clicked, this, [this] { CRHeatProtectOffsetOKBtnClick(); });
}

void CRHeatProtectOffsetPanel::Reset()
{
    // Each box that was ticked emits toggled when it is cleared, so the picture loses its rings
    // too.
    for (QCheckBox* check : {mainBoard_, crMotor_, psBoard_, mainShaft_, subShaft_})
        check->setChecked(false);
}

bool CRHeatProtectOffsetPanel::Confirmed(const char* text)
{
    DialogRequest box;
    box.owner = DialogOwner::MainWindow;
    box.text = text;
    box.caption = "Confirm";
    box.buttons = DialogButtons::OkCancel;
    // Returns true only for Ok. Any other answer makes the caller return before anything is sent.
    return context_.Dialogs().Show(box) == DialogAnswer::Ok;
}

void CRHeatProtectOffsetPanel::CRHeatProtectOffsetOKBtnClick()
{
    // The status line is cleared first, so a message from an earlier run does not stay next to
    // this one.
    context_.PutStatusMessage(MSG_INFO, QString());
    // The guide shafts alone do not call for this sequence: at least one of the main board, CR
    // motor or PS board must be ticked.
    if (!mainBoard_->isChecked() && !crMotor_->isChecked() && !psBoard_->isChecked()) {
        context_.ProgramClock().Sleep(100);
        context_.PutStatusMessage(MSG_INFO,
                                  "It's not necessary to execute this function in case when you've not "
                                  "replaced 1.main board, 2.PS board, and 3.CR motor with new one.");
        return;
    }
    TPHeatProtect& heatProtect = context_.Records().heatProtect;
    ItemOperation operation;
    // When both shafts are ticked, the dispersion is measured. One shaft or none falls through to
    // writing the default value.
    if (mainShaft_->isChecked() && subShaft_->isChecked()) {
        if (!Confirmed("Once you select OK button, the CR motor drive dispersion measurement sequence will be run."))
            return;
        operation.busyText = "Now, CR motor drive dispersion measurement sequence is running.";
        operation.operation = [this, &heatProtect] {
            // The callback lets the measurement wait for the printer to be ready between its
            // steps.
            return heatProtect.MeasureCRMotorDispersion([this] { return context_.WaitPrinterReady(false); });
        };
    } else {
        if (!Confirmed("Once you select OK button, a value for the CR motor drive dispersion will automatically be "
                       "registered."))
            return;
        operation.busyText = "Now, a value for the CR motor drive dispersion is writing.";
        operation.operation = [&heatProtect] { return heatProtect.WriteDefaultCRMotorDispersion(); };
    }
    // Both paths share this done text. Only the busy text and the operation differ.
    operation.doneText = "A value for the CR motor drive dispersion has successfully registered.";
    RunItemOperation(context_, operation);
}
