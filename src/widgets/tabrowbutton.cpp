/*
 * Makes a checkable tool button present itself to screen readers as a page tab. A factory,
 * registered once, hands out TabRowAccessible for TabRowButton objects; it reports selected rather
 * than checked and offers only the press action. The button takes the focus only while checked, so
 * Tab lands on the open tab. The arrow keys walk the enabled buttons of its QButtonGroup, wrapping
 * at the ends, and click the one they reach.
 */
#include "tabrowbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QKeyEvent>

namespace {

class TabRowAccessible final : public QAccessibleWidget {
public:
    explicit TabRowAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The name is read from the button each time, so it follows later setText calls.
        if (t == QAccessible::Name)
            return Button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = Button()->isChecked();
        // Checkable and checked are cleared so the tab is announced as selected, not as a ticked
        // toggle.
        s.checkable = false;
        s.checked = false;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        // A press on a disabled tab does nothing.
        if (name == pressAction() && Button()->isEnabled())
            Button()->click();
    }

private:
    // The static_cast holds because the factory creates this interface only for TabRowButton
    // widgets.
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* TabRowFactory(const QString& className, QObject* object)
{
    // Any other class gets nullptr, so it keeps Qt's default interface or that of another factory.
    if (className == QLatin1String("TabRowButton") && object != nullptr && object->isWidgetType())
        return new TabRowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TabRowButton::TabRowButton(const QString& text, QWidget* parent)
    : QToolButton(parent)
{
    // The function-local static runs the install once per process, however many buttons are built.
    static const bool installed = [] {
        QAccessible::installFactory(TabRowFactory);
        return true;
    }();
    (void)installed;
    setText(text);
    setAccessibleName(text);
    setCheckable(true);
    setAutoRaise(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Tab stops at the open tab only; the arrows go on to the others.
    setFocusPolicy(Qt::NoFocus);
    // Selecting a tab changes the state screen readers announce.
    connect(this, &QToolButton::toggled, this, [this](bool on) {
        // The button only takes the focus while it is the open tab.
        setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
        // Only the selected flag is marked as changed in the event.
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    });
}

void TabRowButton::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    default:
        break;
    }
    // A button outside any group gets an empty list, indexOf gives -1, and the key goes to
    // QToolButton.
    const QList<QAbstractButton*> tabs = group() != nullptr ? group()->buttons() : QList<QAbstractButton*>();
    const auto at = tabs.indexOf(this);
    // With a modifier held, as in Ctrl+Right, the default handling applies.
    if (step == 0 || at < 0 || event->modifiers() != Qt::NoModifier) {
        QToolButton::keyPressEvent(event);
        return;
    }
    const auto count = tabs.size();
    // At most count - 1 tries, so the walk never returns to this button. If every other tab is
    // disabled, nothing moves but the key is still accepted.
    for (qsizetype i = 1; i < count; ++i) {
        // The double modulo wraps negative steps: with four tabs, at 0 and step -1, ((0 - 1) % 4 +
        // 4) % 4 = 3, the last tab.
        QAbstractButton* next = tabs[((at + step * i) % count + count) % count];
        if (next->isEnabled()) {
            // The focus moves before the click, so the click opens the tab that already holds the
            // focus.
            next->setFocus(Qt::TabFocusReason);
            next->click();
            break;
        }
    }
    event->accept();
}
