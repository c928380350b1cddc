#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// "Adjusted items": what was written to this printer since the main window
// opened, one value display per item.
class AdjustedItemsPanel final : public QFrame {
    Q_OBJECT

public:
    explicit AdjustedItemsPanel(QWidget* parent = nullptr);

    // A value display by its name ("ShowBid1BkPnl", "ShowHeadIDLbl", ...).
    QLabel* Display(const QString& name) const;
    void SetDisplay(const QString& name, const QString& text) const;
    // The displays that start empty each time the main window opens.
    void ClearOnClose() const;

private:
    QLabel* AddDisplay(const QString& name, const QString& caption);
};
