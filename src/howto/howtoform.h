#pragma once

#include <QDialog>
#include <QList>

#include "howto/howtocontent.h"

// An instruction window: numbered steps beside their pictures, opened
// non-modally by a panel's help button and closed with its own close box.
class HowToForm final : public QDialog {
    Q_OBJECT

public:
    explicit HowToForm(const HowToContent& content, QWidget* parent = nullptr);

    // Steps and pictures are laid out when the window is first shown, so the
    // program starts without laying out windows nobody opens.
    void setVisible(bool visible) override;
    bool IsBuilt() const { return built_; }

    // The windows in the order the program creates them.
    static QList<HowToContent> AllContents();

    // A step as the window shows it: button captions such as [Print] in bold.
    static QString StepHtml(const QString& step);

private:
    void Build();

    HowToContent content_;
    bool built_ = false;
};
