#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

// The frame every item panel shares: a framed area with its title on top.
// An item's own panel class adds its texts and controls below the title.
class TItemPanel : public QFrame {
    Q_OBJECT

public:
    TItemPanel(const QString& name, const QString& title, QWidget* parent = nullptr);

    QString Title() const;

protected:
    // Where the panel's own content goes, under the title.
    QVBoxLayout* Content() const { return content_; }

private:
    QLabel* title_;
    QVBoxLayout* content_;
};
