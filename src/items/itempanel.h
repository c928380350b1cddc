#pragma once

#include <QFrame>

class QKeyEvent;
class QLabel;
class QPushButton;
class QVBoxLayout;
struct ItemEntry;

// The frame every item panel shares: a framed area with its title on top.
// An item's own panel class adds its texts and controls below the title.
class ItemPanel : public QFrame {
    Q_OBJECT

public:
    explicit ItemPanel(const ItemEntry& entry, QWidget* parent = nullptr);

    QString Title() const;

    // The item was chosen in its list: empty the inputs and place the focus
    // as a fresh start of the item wants.
    virtual void Reset() { }
    // The main window has opened for a new connection.
    virtual void WindowShown() { }
    // Where the keyboard goes when the panel is shown as the next page of
    // its item: its first edit, or else its default button or first
    // control; null for a panel without controls.
    QWidget* FirstControl() const;

protected:
    // Enter presses the focused button; in an edit or on any other control
    // it presses the button that the focused control's input goes with.
    void keyPressEvent(QKeyEvent* event) override;
    // The button Enter presses for the focused control: by default the
    // panel's visible default button, if it has one.
    virtual QPushButton* DefaultButtonFor(QWidget* focused) const;

    // For a panel whose content fills it; the title stays its accessible name.
    void HideTitle();
    // Where the panel's own content goes, under the title.
    QVBoxLayout* Content() const { return content_; }

private:
    QLabel* title_;
    QVBoxLayout* content_;
};
