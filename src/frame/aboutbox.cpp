/*
 * A modal dialog that builds its contents on first show. setVisible lays out the program icon,
 * three text lines and a centred default OK button once, then fixes the dialog to that layout's
 * size. OK accepts the dialog.
 */
#include "aboutbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/programpicture.h"

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle("Version");
    setModal(true);
}

void TAboutBox::setVisible(bool visible)
{
    // built_ makes the build happen once. Later shows reuse the same widgets, and hiding never
    // builds.
    if (visible && !built_)
        Build();
    QDialog::setVisible(visible);
}

void TAboutBox::Build()
{
    built_ = true;
    auto* picture = new QLabel(this);
    picture->setObjectName("ProgramIcon");
    picture->setPixmap(ProgramPicture::Printer(64));
    picture->setAlignment(Qt::AlignTop);

    auto* product = new QLabel("Pictava Line 4100/4200 adjustment program", this);
    product->setObjectName("ProductName");
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    auto* platform = new QLabel("for Windows 95/98/Me/2000/XP", this);
    platform->setObjectName("Comments");
    auto* version = new QLabel("Version 1.1", this);
    version->setObjectName("Version");

    auto* lines = new QVBoxLayout;
    lines->addWidget(product);
    lines->addWidget(platform);
    lines->addWidget(version);
    lines->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(lines, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setAccessibleName("OK");
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // This must follow the filled layout, because the size hint comes from it. Fixing the size
    // stops the dialog from being resized.
    setFixedSize(sizeHint());

    // The click goes through OKButtonClick, so calling that directly has the same effect as
    // pressing the button.
    connect(ok, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

void TAboutBox::OKButtonClick()
{
    accept();
}
