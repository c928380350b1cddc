#pragma once

#include <QStringList>

#include <cstdint>

#include "items/itempanel.h"

class ItemContext;
struct ItemEntry;

// "Head cleaning" and "Ink charge": one factory command each, then the wait
// until the printer is ready again.
class FactoryCleaningPanel : public ItemPanel {
    Q_OBJECT

public:
    struct Texts {
        const char* button; // the OK button's name
        QStringList lines;
        const char* busy;
        const char* done;
        std::uint8_t kind; // the cleaning command's kind
    };

protected:
    FactoryCleaningPanel(const ItemEntry& entry, ItemContext& context, const Texts& texts);
    void Run();

private:
    ItemContext& context_;
    Texts texts_;
};

class CleaningPanel final : public FactoryCleaningPanel {
    Q_OBJECT

public:
    CleaningPanel(const ItemEntry& entry, ItemContext& context);
    void CleaningOKBtnClick() { Run(); }
};

class InkChargePanel final : public FactoryCleaningPanel {
    Q_OBJECT

public:
    InkChargePanel(const ItemEntry& entry, ItemContext& context);
    void InkChargeOKBtnClick() { Run(); }
};
