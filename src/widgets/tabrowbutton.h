#pragma once

#include <QToolButton>

// One tab of the main window's two-row tab strip. It looks like a toggle
// button but reads to a screen reader as a page tab with a selected state.
class TabRowButton final : public QToolButton {
    Q_OBJECT

public:
    TabRowButton(const QString& text, QWidget* parent = nullptr);

protected:
    // The arrows go to the previous or next tab of its group and open it,
    // as they move between the tabs of a tab bar.
    void keyPressEvent(QKeyEvent* event) override;
};
