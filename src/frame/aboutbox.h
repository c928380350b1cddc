#pragma once

#include <QDialog>

// The About box, opened modally from the connection window's "Version" menu.
class TAboutBox final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Laid out when first shown: most runs never open it.
    void setVisible(bool visible) override;

    void OKButtonClick();

private:
    void Build();

    bool built_ = false;
};
