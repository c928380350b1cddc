#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class TItemContext;
class TItemPanel;
struct TItemEntry;

// Every item panel of the main window and the empty canvas, all in one
// rectangle. A panel is built the first time it is needed, so the window
// opens without laying out panels nobody has asked for.
class TItemPanels {
public:
    TItemPanels(QWidget* window, const QRect& area, TItemContext& context);

    QWidget* Canvas() const { return canvas_; }
    // The panel of that name, built on first use; null for an unknown name.
    TItemPanel* Panel(const QString& name);
    // Hides the canvas and every built panel, in the registry's order.
    void HideAll() const;
    // Every panel built so far.
    std::vector<TItemPanel*> Built() const;
    // Names of the panels now visible (at most one after a switch).
    QStringList VisibleNames() const;

private:
    struct Slot {
        const TItemEntry* entry;
        TItemPanel* panel = nullptr;
    };

    QWidget* window_;
    QRect area_;
    TItemContext& context_;
    QWidget* canvas_;
    std::vector<Slot> slots_;
};
