#include "tabrowbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class TabRowAccessible final : public QAccessibleWidget {
public:
    explicit TabRowAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = Button()->isChecked();
        s.checkable = false;
        s.checked = false;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && Button()->isEnabled())
            Button()->click();
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* TabRowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TabRowButton") && object != nullptr && object->isWidgetType())
        return new TabRowAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TabRowButton::TabRowButton(const QString& text, QWidget* parent)
    : QToolButton(parent)
{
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
    // Selecting a tab changes the state screen readers announce.
    connect(this, &QToolButton::toggled, this, [this](bool on) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
        (void)on;
    });
}
