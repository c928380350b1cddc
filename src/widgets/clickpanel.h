#pragma once

#include <QAbstractButton>

// A raised panel with a caption that acts when clicked, as the copy item's
// two start panels do: by mouse, or by Space or Enter when it has the focus.
// It is a button to screen readers and to tests (click()).
class ClickPanel final : public QAbstractButton {
    Q_OBJECT

public:
    ClickPanel(const QString& caption, const QString& objectName, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};
