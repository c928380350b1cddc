/*
 * The connection window: it lists the printer ports, lets the technician pick a model and a port,
 * and on OK opens the link through the printer connection, asks about a model mismatch, then hides
 * and hands over with Connected. Each program-started show resets the choices and relists the
 * ports. The model code and port number it records are read back through the connection-selection
 * interface. Closing the window closes the port and emits Finished, and every error goes out as a
 * dialog request rather than a message box of its own.
 */
#include "formboot.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "frame/appcursor.h"
#include "link/modelnames.h"
#include "link/portnames.h"
#include "printing/printerconnection.h"

namespace {

const char* const COMMUNICATION_ERROR = COMMUNICATION_ERROR_TEXT;
const char* const CABLE_HINT = "Please confirm the power for printer and I/F cable connection.";

// Makes a caption for one grid row and ties it to its control as its buddy, so the caption and the
// control are paired.
QLabel* RowLabel(const QString& text, const char* name, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFormBoot::TFormBoot(PrinterConnection& connection, DialogService& dialogs, PortLister& ports, QWidget* parent)
    : QWidget(parent)
    , connection_(connection)
    , dialogs_(dialogs)
    , ports_(ports)
{
    setObjectName("FormBoot");
    BuildWindow();
}

void TFormBoot::SetPrinterText(const QString& printer, const QString& detail)
{
    printerLbl_->setText(detail.isEmpty() ? printer : printer + "\n" + detail);
}

void TFormBoot::BuildWindow()
{
    setWindowTitle(" KORVA printer adjustment program");

    auto* title = new QLabel("KORVA printer adjustment program", this);
    title->setObjectName("TitleLbl");
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* subtitle = new QLabel("for Windows95 / 98 / Me / 2000 /XP", this);
    subtitle->setObjectName("SubTitleLbl");
    subtitle->setAlignment(Qt::AlignCenter);

    modelNameCombo_ = new QComboBox(this);
    modelNameCombo_->setObjectName("ModelNameCombo");
    modelNameCombo_->addItems({"Pictava Line 4100", "Pictava Line 4200"});
    modelNameCombo_->setMaxVisibleItems(3);
    modelNameCombo_->setAccessibleName("Model Name");

    interfaceCombo_ = new QComboBox(this);
    interfaceCombo_->setObjectName("InterfaceCombo");
    interfaceCombo_->setMaxVisibleItems(6);
    interfaceCombo_->setAccessibleName("Port selection");

    destinationCombo_ = new QComboBox(this);
    destinationCombo_->setObjectName("DestinationCombo");
    destinationCombo_->addItems({"Standard", "ZAM/ZKR"});
    // The destination is never picked by hand; it only follows the model list.
    destinationCombo_->setEnabled(false);
    destinationCombo_->setAccessibleName("Destination");

    auto* rows = new QGridLayout;
    rows->addWidget(RowLabel("Model Name", "ModelNameCaptionLbl", modelNameCombo_, this), 0, 0);
    rows->addWidget(modelNameCombo_, 0, 1);
    rows->addWidget(RowLabel("Port selection", "PortSelectionLbl", interfaceCombo_, this), 1, 0);
    rows->addWidget(interfaceCombo_, 1, 1);
    rows->addWidget(RowLabel("Destination", "DestinationLbl", destinationCombo_, this), 2, 0);
    rows->addWidget(destinationCombo_, 2, 1);
    printerLbl_ = new QLabel(VIRTUAL_PRINTER_TEXT, this);
    printerLbl_->setObjectName("PrinterLbl");
    printerLbl_->setAccessibleName("Printer");
    printerLbl_->setWordWrap(true);
    printerLbl_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addWidget(RowLabel("Printer", "PrinterCaptionLbl", printerLbl_, this), 3, 0);
    rows->addWidget(printerLbl_, 3, 1);
    rows->setColumnStretch(1, 1);
    rows->setHorizontalSpacing(12);

    auto* notice = new QFrame(this);
    notice->setObjectName("NoticePnl");
    notice->setFrameShape(QFrame::StyledPanel);
    auto* picture = new QLabel(notice);
    picture->setObjectName("NoticeImage");
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* noticeText = new QLabel(
        "When you replaced a main board, this program cannot run by USB cable. Please use a parallel cable.", notice);
    noticeText->setObjectName("NoticeLbl");
    noticeText->setWordWrap(true);
    auto* noticeLayout = new QHBoxLayout(notice);
    noticeLayout->addWidget(picture);
    noticeLayout->addWidget(noticeText, 1);

    okBtn_ = new QPushButton("OK", this);
    okBtn_->setObjectName("PortSelectOKBtn");
    okBtn_->setAccessibleName("OK");
    okBtn_->setDefault(true);
    endBtn_ = new QPushButton("Quit", this);
    endBtn_->setObjectName("EndBtn");
    endBtn_->setAccessibleName("Quit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(endBtn_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addSpacing(6);
    layout->addLayout(rows);
    layout->addWidget(notice);
    layout->addLayout(buttons);
    // Only the width is fixed; the height comes from the layout's contents.
    setFixedWidth(440);

    versionMenu_ = new QMenu(this);
    versionMenu_->setObjectName("VersionMenu");
    QAction* version = versionMenu_->addAction("Version");
    version->setObjectName("MenuVersion");

    connect(modelNameCombo_, &QComboBox::currentIndexChanged, this, [this] { ModelNameComboChange(); });
    connect(destinationCombo_, &QComboBox::currentIndexChanged, this, [this] { DestinationComboChange(); });
    connect(okBtn_, &QPushButton::clicked, this, [this] { PortSelectOKBtnClick(); });
    connect(endBtn_, &QPushButton::clicked, this, [this] { EndBtnClick(); });
    connect(version, &QAction::triggered, this, [this] { MenuVersionClick(); });
}

void TFormBoot::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized, so only a
    // show() from the program resets the choices.
    if (!event->spontaneous())
        FormShow();
}

void TFormBoot::FormShow()
{
    // Index -1 leaves each list with nothing chosen, so OK does nothing until both a model and a
    // port are picked.
    modelNameCombo_->setCurrentIndex(-1);
    interfaceCombo_->setCurrentIndex(-1);
    destinationCombo_->setCurrentIndex(-1);
    okBtn_->setEnabled(true);
    endBtn_->setEnabled(true);
    ListPrinterPorts();
    modelNameCombo_->setFocus();
}

void TFormBoot::ListPrinterPorts()
{
    const auto ports = ports_.PrinterPorts();
    // When the lister gives no result, the list keeps its earlier rows.
    if (!ports)
        return;
    std::vector<QString> names;
    for (const std::string& port : *ports) {
        if (PortNames::IsPrinterPort(port))
            names.push_back(QString::fromStdString(port));
    }
    // The list keeps itself sorted, without regard to case.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    interfaceCombo_->clear();
    for (const QString& name : names)
        interfaceCombo_->addItem(name);
    interfaceCombo_->setCurrentIndex(-1);
}

PortNumber TFormBoot::PortNameToNumber(int index) const
{
    const int count = interfaceCombo_->count();
    if (count == 0)
        return 0;
    // The table has a row for every list row, however many there are.
    std::vector<PortNumber> table(static_cast<std::size_t>(count), 0);
    for (int row = 0; row < count; ++row) {
        const std::string name = interfaceCombo_->itemText(row).toStdString();
        if (name.find("USB") == std::string::npos && name.find("LPT") == std::string::npos)
            return 0;
        table[static_cast<std::size_t>(row)] = PortNames::NumberOf(name);
    }
    // An empty list, -1 or an index past the end all give 0.
    if (index < 0 || index >= count)
        return 0;
    return table[static_cast<std::size_t>(index)];
}

void TFormBoot::ModelNameComboChange()
{
    // The destination mirrors the model row: the first model picks "Standard", the second
    // "ZAM/ZKR", and no model clears it.
    destinationCombo_->setCurrentIndex(modelNameCombo_->currentIndex());
}

void TFormBoot::ShowCommunicationError(bool withCableHint)
{
    // The cable hint goes on a second line under the communication error text.
    ShowErrorBox(withCableHint ? std::string(COMMUNICATION_ERROR) + "\n" + CABLE_HINT : COMMUNICATION_ERROR);
}

void TFormBoot::ShowErrorBox(const std::string& text)
{
    DialogRequest box;
    box.owner = DialogOwner::ConnectionWindow;
    box.text = text;
    box.caption = "Error!";
    box.icon = DialogIcon::Error;
    box.buttons = DialogButtons::Ok;
    dialogs_.Show(box);
}

void TFormBoot::PortSelectOKBtnClick()
{
    // Every way out of this method puts the normal cursor back, and before any dialog, so no box
    // shows the hourglass.
    AppCursor::SetHourglass();
    const int model = modelNameCombo_->currentIndex();
    const int port = interfaceCombo_->currentIndex();
    if (model < 0 || port < 0) {
        AppCursor::SetNormal();
        return;
    }
    // Only the two listed models get a code and the factory key; any other index is recorded as no
    // model.
    if (model == 0 || model == 1) {
        modelCode_ = model == 0 ? MODEL_LINE_4100 : MODEL_LINE_4200;
        connection_.SetFactoryKey();
    } else {
        modelCode_ = MODEL_NONE;
    }
    portNumber_ = PortNameToNumber(port);
    const PrinterConnection::Outcome outcome = connection_.Connect(portNumber_, true);
    if (!outcome.Ok()) {
        AppCursor::SetNormal();
        // The cable hint fits a port that did not open or answer, not a
        // channel that would not start; neither fits libraries that are
        // not all there.
        if (outcome.rc == RC_DLL_MISSING)
            ShowErrorBox("Cannot found the DLL files.");
        else
            ShowCommunicationError(outcome.failedAt != PrinterConnection::Step::Negotiation);
        return;
    }
    // On a refused model the link is ended and the focus goes back to the model list, so the
    // technician can choose again.
    if (!ModelConfirmed()) {
        connection_.Disconnect();
        AppCursor::SetNormal();
        modelNameCombo_->setFocus();
        return;
    }
    // The window hides before Connected is emitted, so whoever takes over already finds it gone.
    hide();
    emit Connected();
    AppCursor::SetNormal();
}

bool TFormBoot::ModelConfirmed()
{
    // When the printer reports the chosen model, no question is asked.
    const PrinterConnection::ModelCheck check = connection_.CheckModel(modelCode_);
    if (check.matches)
        return true;
    // The chosen model decides what the items write (the market setting,
    // the delivery reset), so a wrong choice is worth a question.
    const std::string chosen(ModelName(modelCode_));
    AppCursor::SetNormal();
    DialogRequest box;
    box.owner = DialogOwner::ConnectionWindow;
    box.caption = "Model";
    box.icon = DialogIcon::Warning;
    box.buttons = DialogButtons::OkCancel;
    box.text = "The printer reports that it is a \"" + check.reported + "\", but \"" + chosen
        + "\" was chosen.\nItems would write the values of the " + chosen
        + ".\n\nGo back and choose the printer's model?";
    box.okText = "Go back";
    box.cancelText = "Go on as " + chosen;
    // "Go back" is the OK button, so only Cancel, "Go on as" the chosen model, counts as
    // confirmed; OK gives false and the caller disconnects.
    return dialogs_.Show(box) == DialogAnswer::Cancel;
}

void TFormBoot::EndBtnClick()
{
    // Quit goes through close(), so the port is closed and Finished is emitted in closeEvent.
    close();
}

void TFormBoot::closeEvent(QCloseEvent* event)
{
    FormClose();
    // The close is always accepted, so Finished is emitted on every close.
    event->accept();
    emit Finished();
}

void TFormBoot::FormClose()
{
    connection_.ClosePort();
}

void TFormBoot::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a right-button release opens the menu; other releases go on to the base class.
    if (event->button() == Qt::RightButton) {
        // The menu opens where the click was.
        versionMenu_->popup(mapToGlobal(event->position().toPoint()));
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TFormBoot::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The focused button takes Enter; OK is the default for the rest.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused != nullptr && focused->isEnabled()) {
            focused->click();
            return;
        }
        if (okBtn_->isEnabled())
            okBtn_->click();
        return;
    case Qt::Key_Escape:
        // Escape acts as Quit, but only while that button is enabled.
        if (endBtn_->isEnabled())
            endBtn_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFormBoot::MenuVersionClick()
{
    // The window shows no version itself; whoever listens to VersionRequested does.
    emit VersionRequested();
}
