#include "itempanel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "items/itementry.h"

ItemPanel::ItemPanel(const ItemEntry& entry, QWidget* parent)
    : QFrame(parent)
{
    const QString name = entry.name;
    const QString title = entry.title;
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAccessibleName(title.trimmed());

    title_ = new QLabel(title, this);
    title_->setObjectName(name + "TitleLbl");
    QFont font = title_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    title_->setFont(font);
    title_->setVisible(!title.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(title_);
    content_ = new QVBoxLayout;
    content_->setSpacing(6);
    layout->addLayout(content_);
    layout->addStretch(1);
}

QString ItemPanel::Title() const
{
    return title_->text();
}

void ItemPanel::HideTitle()
{
    title_->hide();
}
