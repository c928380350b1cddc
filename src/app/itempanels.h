#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

// Every item panel of the main window and the empty canvas, all in one
// rectangle, created once. They are kept in the order the panel switch
// hides them.
class TItemPanels {
public:
    struct Entry {
        const char* name;
        const char* title;
    };
    // Hide order, the canvas first.
    static const std::vector<Entry>& Entries();

    TItemPanels(QWidget* window, const QRect& area);

    // Puts an item's own panel in place of the plain one of that name.
    void Replace(QWidget* panel);
    QWidget* Panel(const QString& name) const;
    void HideAll() const;
    // Names of the panels now visible (at most one after a switch).
    QStringList VisibleNames() const;

private:
    QWidget* window_;
    QRect area_;
    std::vector<QWidget*> panels_;
};
