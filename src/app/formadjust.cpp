#include "formadjust.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/appcursor.h"
#include "app/formboot.h"

TFormAdjust::TFormAdjust(ProgramServices& services, const TFormBoot& formBoot, QWidget* parent)
    : QWidget(parent)
    , services_(services)
    , formBoot_(formBoot)
{
    setObjectName("FormAdjust");
    setWindowTitle("Adjustment program");
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);

    auto* returnPnl = new QFrame(this);
    returnPnl->setObjectName("ReturnPnl");
    returnPnl->setFrameShape(QFrame::StyledPanel);
    returnPnl->setGeometry(6, 365, 240, 96);

    modelNameLbl_ = new QLabel(returnPnl);
    modelNameLbl_->setObjectName("ModelNameLbl");
    modelNameLbl_->setGeometry(8, 12, 224, 24);
    modelNameLbl_->setAlignment(Qt::AlignCenter);
    QFont bold = modelNameLbl_->font();
    bold.setBold(true);
    modelNameLbl_->setFont(bold);

    quitBtn_ = new QPushButton("Quit", this);
    quitBtn_->setObjectName("AdjustQuitBtn");
    quitBtn_->setAccessibleName("Quit");
    quitBtn_->setGeometry(29, 425, 90, 28);
    getStatusBtn_ = new QPushButton("Get Status", this);
    getStatusBtn_->setObjectName("GetStatusBtn");
    getStatusBtn_->setAccessibleName("Get Status");
    getStatusBtn_->setGeometry(130, 425, 90, 28);

    connect(quitBtn_, &QPushButton::clicked, this, [this] { AdjustQuitBtnClick(); });
}

void TFormAdjust::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormAdjust::FormShow()
{
    const ModelCode model = formBoot_.GetModelCode();
    if (model == MODEL_LINE_4100) {
        modelNameLbl_->setText("Pictava Line 4100");
    } else if (model == MODEL_LINE_4200) {
        modelNameLbl_->setText("Pictava Line 4200");
    } else {
        DialogRequest box;
        box.owner = DialogOwner::MainWindow;
        box.text = "program miss!!";
        box.icon = DialogIcon::Error;
        services_.dialogs.Show(box);
    }
}

void TFormAdjust::AdjustQuitBtnClick()
{
    close();
}

void TFormAdjust::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    emit Closed();
}

void TFormAdjust::FormClose()
{
    AppCursor::SetHourglass();
    std::uint8_t flag = 0;
    services_.link.D4Termination(&flag);
    services_.link.PortCloseByOsSw();
    AppCursor::SetNormal();
}
