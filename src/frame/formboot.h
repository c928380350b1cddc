#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "frame/connectionselection.h"
#include "platform/dialogservice.h"
#include "platform/portlister.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class PrinterConnection;

// What the windows say of the printer unless told otherwise.
inline constexpr char VIRTUAL_PRINTER_TEXT[] = "Virtual printer";

// The connection window: the technician picks the model and the port, OK
// connects. It is the program's main window: closing it ends the program.
class TFormBoot final : public QWidget, public ConnectionSelection {
    Q_OBJECT

public:
    TFormBoot(PrinterConnection& connection, DialogService& dialogs, PortLister& ports, QWidget* parent = nullptr);

    ModelCode GetModelCode() const override { return modelCode_; }
    PortNumber GetPortNumber() const override { return portNumber_; }

    void ListPrinterPorts();
    // Which printer the program talks to: "Virtual printer", or the maker's
    // libraries and the folder they are in.
    void SetPrinterText(const QString& printer, const QString& detail = QString());
    PortNumber PortNameToNumber(int index) const;

    // Handlers, public so the program and tests drive them as a click would.
    void ModelNameComboChange();
    void DestinationComboChange() { }
    void PortSelectOKBtnClick();
    void EndBtnClick();
    void MenuVersionClick();

signals:
    // OK has opened the link: the main window takes over.
    void Connected();
    void VersionRequested();
    // The window has closed: the program ends.
    void Finished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void ShowCommunicationError(bool withCableHint);
    void ShowErrorBox(const std::string& text);
    // After connecting: true when the printer is the chosen model or the
    // technician goes on with the choice anyway.
    bool ModelConfirmed();
    void BuildWindow();

    PrinterConnection& connection_;
    DialogService& dialogs_;
    PortLister& ports_;

    ModelCode modelCode_ = MODEL_NONE;
    PortNumber portNumber_ = 0;

    QComboBox* modelNameCombo_ = nullptr;
    QComboBox* interfaceCombo_ = nullptr;
    QComboBox* destinationCombo_ = nullptr;
    QLabel* printerLbl_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* endBtn_ = nullptr;
    QMenu* versionMenu_ = nullptr;
};
