#pragma once

#include <QDialog>

// The About box, opened modally from the connection window's "Version" menu.
class TAboutBox final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void OKButtonClick();
};
