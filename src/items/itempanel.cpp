/*
 * Builds the frame shared by every item panel: a bold title label over an empty layout that
 * subclasses fill. It also chooses where the keyboard focus lands and turns Enter into a button
 * click. FirstControl and keyPressEvent both ask the virtual DefaultButtonFor, so a subclass that
 * overrides it changes both the focus choice and the Enter target.
 */
#include "itempanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "items/itementry.h"
#include "widgets/enterkey.h"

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
    // The title is 15% larger than the inherited font.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    title_->setFont(font);
    // An empty title is hidden so the panel starts without a blank row.
    title_->setVisible(!title.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(title_);
    content_ = new QVBoxLayout;
    content_->setSpacing(6);
    layout->addLayout(content_);
    // The stretch keeps the title and content at the top of a taller frame.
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

namespace {

bool TakesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled();
}

} // namespace

QWidget* ItemPanel::FirstControl() const
{
    // Focus-chain order, as Tab would go through the panel; the window may
    // have placed the panel's controls apart from the panel itself.
    QWidget* firstControl = nullptr;
    const QWidget* start = window();
    // Walks the whole window's focus chain once, ending when it comes back round to the window.
    for (QWidget* widget = start->nextInFocusChain(); widget != start; widget = widget->nextInFocusChain()) {
        if (!isAncestorOf(widget) || !widget->isVisibleTo(this) || !TakesTabFocus(widget))
            continue;
        // The first editable line edit wins at once. A read-only edit counts only as an ordinary
        // control.
        if (const auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && !edit->isReadOnly())
            return widget;
        if (firstControl == nullptr)
            firstControl = widget;
    }
    // If there is no editable edit, a default button comes before the first control in the chain.
    if (QPushButton* button = DefaultButtonFor(nullptr))
        return button;
    return firstControl;
}

QPushButton* ItemPanel::DefaultButtonFor(QWidget* /*focused*/) const
{
    // The first visible default button in findChildren order; the focused widget plays no part
    // here.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisibleTo(this))
            return button;
    }
    return nullptr;
}

void ItemPanel::keyPressEvent(QKeyEvent* event)
{
    if (!IsPlainEnter(event)) {
        QFrame::keyPressEvent(event);
        return;
    }
    // A default button with focus has pressed itself already; any other
    // focused button comes here.
    QWidget* focused = focusWidget();
    auto* button = qobject_cast<QPushButton*>(focused);
    // Focus on something other than a button, or on a button outside this panel, falls back to
    // DefaultButtonFor.
    if (button == nullptr || !isAncestorOf(button))
        button = DefaultButtonFor(focused);
    // A disabled or hidden button leaves Enter to the frame's normal handling.
    if (button != nullptr && button->isEnabled() && button->isVisible()) {
        button->click();
        return;
    }
    QFrame::keyPressEvent(event);
}
