#pragma once

#include <QDialog>

// "Do you continue?": a new connection or the end of the program. It has no
// close box and cannot be dismissed but by its two buttons.
class TFormQuit final : public QDialog {
    Q_OBJECT

public:
    explicit TFormQuit(QWidget* parent = nullptr);

    void NextBtnClick();
    void QuitBtnClick();

signals:
    void ContinueChosen();
    void QuitChosen();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};
