/*
 * Makes a framed caption act as a push button. A left press sinks the frame; releasing inside it,
 * or pressing Space, Return or Enter, calls Click, which emits Clicked only while the panel is
 * enabled. The first panel built installs an accessibility factory for the whole process, so a
 * screen reader sees each panel as a Button whose single press action also goes through Click. The
 * caption label follows the panel's enabled state.
 */
#include "clickpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Accessible wrapper that reports the panel with the Button role and offers only the standard
// press action.
class ClickPanelAccessible final : public QAccessibleWidget {
public:
    explicit ClickPanelAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // The cast holds because the factory builds this wrapper only for TClickPanel objects.
        if (name == pressAction() && widget()->isEnabled())
            static_cast<TClickPanel*>(widget())->Click();
    }
};

QAccessibleInterface* ClickPanelFactory(const QString& className, QObject* object)
{
    // Returning null lets Qt try other factories or its default interface for every other class.
    if (className == QLatin1String("TClickPanel") && object != nullptr && object->isWidgetType())
        return new ClickPanelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TClickPanel::TClickPanel(const QString& name, const QString& caption, QWidget* parent)
    : QFrame(parent)
{
    // A function-local static is initialised once, so the factory is installed once per process
    // however many panels are built.
    static const bool installed = [] {
        QAccessible::installFactory(ClickPanelFactory);
        return true;
    }();
    (void)installed;
    setObjectName(name);
    setAccessibleName(caption);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    caption_ = new QLabel(caption, this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->addWidget(caption_);
}

QString TClickPanel::Caption() const
{
    return caption_->text();
}

void TClickPanel::Click()
{
    if (isEnabled())
        emit Clicked();
}

void TClickPanel::SetPressed(bool pressed)
{
    // pressed_ records that the press began on this panel, so a left release without a press here
    // does nothing.
    pressed_ = pressed;
    setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised);
}

void TClickPanel::mousePressEvent(QMouseEvent* event)
{
    // Only the left button sinks the panel; other buttons go to QFrame untouched.
    if (event->button() == Qt::LeftButton) {
        SetPressed(true);
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void TClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The frame pops back up either way, but Click runs only if the release lands inside the
    // panel, so dragging off before releasing cancels.
    if (event->button() == Qt::LeftButton && pressed_) {
        SetPressed(false);
        if (rect().contains(event->position().toPoint()))
            Click();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void TClickPanel::keyPressEvent(QKeyEvent* event)
{
    // Keyboard presses click at once, with no sunken frame shown.
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Click();
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void TClickPanel::changeEvent(QEvent* event)
{
    // Keeps the caption's own enabled flag in step with the panel, so its text greys out and comes
    // back with it.
    if (event->type() == QEvent::EnabledChange)
        caption_->setEnabled(isEnabled());
    QFrame::changeEvent(event);
}
