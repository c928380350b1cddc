#pragma once

#include <QStringList>

#include <cstdint>

#include "app/panels/itempanel.h"

class TItemContext;
struct TItemEntry;

// "Head cleaning" and "Ink charge": one factory command each, then the wait
// until the printer is ready again.
class TFactoryCleaningPanel : public TItemPanel {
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
    TFactoryCleaningPanel(const TItemEntry& entry, TItemContext& context, const Texts& texts);
    void Run();

private:
    TItemContext& context_;
    Texts texts_;
};

class TCleaningPanel final : public TFactoryCleaningPanel {
    Q_OBJECT

public:
    TCleaningPanel(const TItemEntry& entry, TItemContext& context);
    void CleaningOKBtnClick() { Run(); }
};

class TInkChargePanel final : public TFactoryCleaningPanel {
    Q_OBJECT

public:
    TInkChargePanel(const TItemEntry& entry, TItemContext& context);
    void InkChargeOKBtnClick() { Run(); }
};
