/*
 * Keeps one slot per registry entry, holding the entry and, once built, its panel, plus a
 * placeholder canvas. Panel builds a panel lazily, parents it to the window, gives it the shared
 * area and leaves it hidden. Callers hide everything with HideAll and then show the one they want.
 * Built and VisibleNames look only at panels already made, so neither forces construction.
 */
#include "itempanels.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/itemregistry.h"
#include "app/panels/itempanel.h"
#include "app/programpicture.h"

namespace {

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
    // Disabled so the hint is drawn in the greyed text colour.
    hint->setEnabled(false);
    auto* layout = new QVBoxLayout(canvas);
    layout->addStretch(1);
    layout->addWidget(picture);
    layout->addWidget(hint);
    layout->addStretch(1);
    return canvas;
}

} // namespace

TItemPanels::TItemPanels(QWidget* window, const QRect& area, TItemContext& context)
    : window_(window)
    , area_(area)
    , context_(context)
    , canvas_(CreateCanvas(window))
{
    canvas_->setGeometry(area_);
    canvas_->hide();
    // Slots point into the registry's static table, which lives for the whole run, so the stored
    // entry pointers stay valid.
    for (const TItemEntry& entry : ItemRegistry())
        slots_.push_back({&entry});
}

TItemPanel* TItemPanels::Panel(const QString& name)
{
    for (Slot& slot : slots_) {
        // Matches against the entry's objectName; a name found in no entry falls through to null.
        if (name != QLatin1String(slot.entry->name))
            continue;
        if (slot.panel == nullptr) {
            // An entry without a factory gets the plain shared frame.
            TItemPanel* panel =
                slot.entry->create != nullptr ? slot.entry->create(*slot.entry, context_) : new TItemPanel(*slot.entry);
            panel->setParent(window_);
            panel->setGeometry(area_);
            // Hidden on creation, so a new panel does not cover the current one until the caller
            // shows it.
            panel->hide();
            slot.panel = panel;
        }
        return slot.panel;
    }
    return nullptr;
}

void TItemPanels::HideAll() const
{
    canvas_->hide();
    for (const Slot& slot : slots_) {
        if (slot.panel != nullptr)
            slot.panel->hide();
    }
}

std::vector<TItemPanel*> TItemPanels::Built() const
{
    std::vector<TItemPanel*> panels;
    for (const Slot& slot : slots_) {
        if (slot.panel != nullptr)
            panels.push_back(slot.panel);
    }
    return panels;
}

QStringList TItemPanels::VisibleNames() const
{
    QStringList names;
    // isVisibleTo the window rather than isVisible, so the answer holds even while the window
    // itself is hidden.
    if (canvas_->isVisibleTo(window_))
        names << canvas_->objectName();
    for (TItemPanel* panel : Built()) {
        if (panel->isVisibleTo(window_))
            names << panel->objectName();
    }
    return names;
}
