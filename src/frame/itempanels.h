#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class ItemContext;
class ItemPanel;
struct ItemEntry;

// Every item panel of the main window and the empty canvas, all in one
// rectangle. A panel is built the first time it is needed, so the window
// opens without laying out panels nobody has asked for.
class ItemPanels {
public:
    ItemPanels(QWidget* window, const QRect& area, ItemContext& context);

    QWidget* Canvas() const { return canvas_; }
    // Tab goes from this control into the visible panel: a panel built
    // later than the window's own controls would come after them otherwise.
    void SetTabOrderAfter(QWidget* anchor) { tabAnchor_ = anchor; }
    // The panel of that name, built on first use; null for an unknown name.
    ItemPanel* Panel(const QString& name);
    // Hides the canvas and every built panel, in the registry's order.
    void HideAll() const;
    // Every panel built so far.
    std::vector<ItemPanel*> Built() const;
    // Names of the panels now visible (at most one after a switch).
    QStringList VisibleNames() const;

private:
    void PlaceInTabOrder(QWidget* panel) const;

    struct Slot {
        const ItemEntry* entry;
        ItemPanel* panel = nullptr;
    };

    QWidget* window_;
    QRect area_;
    ItemContext& context_;
    QWidget* canvas_;
    QWidget* tabAnchor_ = nullptr;
    std::vector<Slot> slots_;
};
