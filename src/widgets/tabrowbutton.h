#pragma once

#include <QToolButton>

// One tab of the main window's two-row tab strip. It looks like a toggle
// button but reads to a screen reader as a page tab with a selected state.
class TabRowButton final : public QToolButton {
    Q_OBJECT

public:
    TabRowButton(const QString& text, QWidget* parent = nullptr);
};
