#pragma once

#include <QWidget>

#include "app/programservices.h"

class QLabel;
class QPushButton;
class TFormBoot;

// The main adjustment window. It shows the model of the connection and
// closes through the quit window.
class TFormAdjust final : public QWidget {
    Q_OBJECT

public:
    static constexpr int CLIENT_WIDTH = 846;
    static constexpr int CLIENT_HEIGHT = 464;

    TFormAdjust(ProgramServices& services, const TFormBoot& formBoot, QWidget* parent = nullptr);

    void AdjustQuitBtnClick();

signals:
    // The window has closed and the link is ended: the quit window decides.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormClose();

    ProgramServices& services_;
    const TFormBoot& formBoot_;
    QLabel* modelNameLbl_ = nullptr;
    QPushButton* quitBtn_ = nullptr;
    QPushButton* getStatusBtn_ = nullptr;
};
