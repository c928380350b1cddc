#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

// What one instruction window says.
struct HowToContent {
    QString objectName; // "HowToBidAdjustForm"
    QString caption;    // "How to Bi-D adjustment"
    QStringList steps;  // numbered in the window
};

// An instruction window: numbered steps with pictures, opened non-modally
// by a panel's help button and closed with its own close box.
class THowToForm final : public QDialog {
    Q_OBJECT

public:
    explicit THowToForm(const HowToContent& content, QWidget* parent = nullptr);

    // The nine windows in the order the program creates them.
    static QList<HowToContent> AllContents();
};
