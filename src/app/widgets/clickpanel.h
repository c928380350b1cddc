#pragma once

#include <QFrame>

class QLabel;

// A framed caption that acts as a button: a click, Space or Enter presses
// it, and a screen reader hears a button.
class TClickPanel final : public QFrame {
    Q_OBJECT

public:
    TClickPanel(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString Caption() const;
    void Click();

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetPressed(bool pressed);

    QLabel* caption_;
    bool pressed_ = false;
};
