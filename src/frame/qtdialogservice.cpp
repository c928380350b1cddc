/*
 * Shows dialog requests as window-modal message boxes, each parented to the connection or main
 * window registered through SetOwner; any owner other than ConnectionWindow maps to the main
 * window. Box builds a box without showing it, so it can be used on its own.
 */
#include "qtdialogservice.h"

#include <QMessageBox>
#include <QPushButton>

void QtDialogService::SetOwner(DialogOwner owner, QWidget* window)
{
    // The windows are held through QPointer, so a destroyed window leaves null and later boxes get
    // no parent.
    if (owner == DialogOwner::ConnectionWindow)
        connectionWindow_ = window;
    else
        mainWindow_ = window;
}

std::unique_ptr<QMessageBox> QtDialogService::Box(const DialogRequest& request, QWidget* owner)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setText(QString::fromStdString(request.text));
    switch (request.icon) {
    case DialogIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case DialogIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case DialogIcon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case DialogIcon::Error:
        box->setIcon(QMessageBox::Critical);
        break;
    }
    if (request.buttons == DialogButtons::OkCancel) {
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    if (!request.okText.empty())
        box->button(QMessageBox::Ok)->setText(QString::fromStdString(request.okText));
    // Ok is always among the buttons, but Cancel is only there for OkCancel, so only Cancel's
    // button is checked for null before it is renamed.
    if (!request.cancelText.empty() && box->button(QMessageBox::Cancel) != nullptr)
        box->button(QMessageBox::Cancel)->setText(QString::fromStdString(request.cancelText));
    // Modal to its own window only: the virtual printer's window stays in
    // the technician's hand (load paper, switch the power off) meanwhile.
    box->setWindowModality(Qt::WindowModal);
    return box;
}

DialogAnswer QtDialogService::Show(const DialogRequest& request)
{
    QWidget* owner = request.owner == DialogOwner::ConnectionWindow ? connectionWindow_.data() : mainWindow_.data();
    const std::unique_ptr<QMessageBox> box = Box(request, owner);
    // Any result other than Ok counts as Cancel.
    return box->exec() == QMessageBox::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
}
