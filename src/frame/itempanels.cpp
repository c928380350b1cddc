/*
 * Keeps one slot per registry entry and builds each item panel on its first request, placing it
 * hidden over the shared rectangle and threading it into the tab chain after the anchor. A canvas
 * with the program picture and a hint fills the same rectangle while no item is chosen. HideAll,
 * Built and VisibleNames look only at panels already built, so asking for visible names never
 * creates a panel.
 */
#include "itempanels.h"

#include <QLabel>
#include <QVBoxLayout>

#include "frame/programpicture.h"
#include "items/itempanel.h"
#include "panels/itemregistry.h"

namespace {

// The canvas is parented to the window, so it is deleted with the window; the stretches above and
// below keep the picture and hint centred vertically.
QWidget* CreateCanvas(QWidget* window)
{
    auto* canvas = new QFrame(window);
    canvas->setObjectName("CanvasPnl");
    canvas->setFrameShape(QFrame::StyledPanel);
    auto* picture = new QLabel(canvas);
    picture->setObjectName("CanvasImage");
    picture->setPixmap(ProgramPicture::Printer(96));
    picture->setAlignment(Qt::AlignCenter);
    auto* hint = new QLabel("Choose an item on the left.", canvas);
    hint->setObjectName("CanvasHintLbl");
    hint->setAlignment(Qt::AlignCenter);
    hint->setEnabled(false);
    auto* layout = new QVBoxLayout(canvas);
    layout->addStretch(1);
    layout->addWidget(picture);
    layout->addWidget(hint);
    layout->addStretch(1);
    return canvas;
}

} // namespace

ItemPanels::ItemPanels(QWidget* window, const QRect& area, ItemContext& context)
    : window_(window)
    , area_(area)
    , context_(context)
    , canvas_(CreateCanvas(window))
{
    // The canvas starts hidden and is shown by the caller.
    canvas_->setGeometry(area_);
    canvas_->hide();
    for (const ItemEntry& entry : ItemRegistry())
        slots_.push_back({&entry});
}

ItemPanel* ItemPanels::Panel(const QString& name)
{
    for (Slot& slot : slots_) {
        if (name != QLatin1String(slot.entry->name))
            continue;
        // An entry with a null create falls back to a plain ItemPanel for that entry; the panel is
        // then reparented to the window, which owns and deletes it.
        if (slot.panel == nullptr) {
            ItemPanel* panel =
                slot.entry->create != nullptr ? slot.entry->create(*slot.entry, context_) : new ItemPanel(*slot.entry);
            panel->setParent(window_);
            panel->setGeometry(area_);
            panel->hide();
            // Runs after setParent, so setTabOrder links the panel's controls with the anchor
            // inside one window.
            PlaceInTabOrder(panel);
            slot.panel = panel;
        }
        return slot.panel;
    }
    return nullptr;
}

void ItemPanels::PlaceInTabOrder(QWidget* panel) const
{
    if (tabAnchor_ == nullptr)
        return;
    std::vector<QWidget*> controls;
    // Walks the panel's own focus chain and stops when it comes back to the panel or leaves its
    // descendants; only focusable children are collected, in chain order.
    for (QWidget* widget = panel->nextInFocusChain(); widget != panel && panel->isAncestorOf(widget);
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() != Qt::NoFocus)
            controls.push_back(widget);
    }
    // Each control is chained after the one before it, starting at the anchor; with no anchor set,
    // the tab order is left unchanged.
    QWidget* after = tabAnchor_;
    for (QWidget* control : controls) {
        QWidget::setTabOrder(after, control);
        after = control;
    }
}

void ItemPanels::HideAll() const
{
    canvas_->hide();
    for (const Slot& slot : slots_) {
        if (slot.panel != nullptr)
            slot.panel->hide();
    }
}

std::vector<ItemPanel*> ItemPanels::Built() const
{
    std::vector<ItemPanel*> panels;
    for (const Slot& slot : slots_) {
        if (slot.panel != nullptr)
            panels.push_back(slot.panel);
    }
    return panels;
}

QStringList ItemPanels::VisibleNames() const
{
    QStringList names;
    if (canvas_->isVisibleTo(window_))
        names << canvas_->objectName();
    for (ItemPanel* panel : Built()) {
        if (panel->isVisibleTo(window_))
            names << panel->objectName();
    }
    return names;
}
