#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "history/historystore.h"

// One repair as the technician and the customer read it: the EEPROM as it
// was found and as it was left, and what each item changed, by name.
class RepairSummary {
public:
    using Image = HistoryStore::Image;

    struct ItemChanges {
        QString item;
        QStringList lines; // "Bi-D VSD1 Black: -3 -> 2", "Address 0x6A: 0x06 -> 0x5C"
    };

    RepairSummary(const std::optional<Image>& found, const std::vector<HistoryStore::Change>& changes);

    bool HasCopy() const { return found_.has_value(); }
    const Image& Found() const { return before_; }
    const Image& Left() const { return after_; }
    // In the order the items first changed something.
    const std::vector<ItemChanges>& Items() const { return items_; }
    // Everything changed, item by item, as one list.
    QStringList Lines() const;
    // The items that printed (patterns, check pages), in order, once each.
    QStringList Printed() const { return printed_; }

private:
    std::optional<Image> found_;
    Image before_{};
    Image after_{};
    std::vector<ItemChanges> items_;
    QStringList printed_;
};
