/*
 * Turns a repair's recorded changes into the EEPROM images before and after and into readable
 * change lines grouped by item. The constructor does all the work in order: it fixes the before
 * image (the kept copy, or else the first before value recorded at each address), replays the
 * successful writes onto the after image while grouping addresses and refusals by item, and then
 * has EepromFields describe each item's addresses. Printed entries only feed the printed list.
 */
#include "repairsummary.h"

#include <map>

#include "history/eepromfields.h"

RepairSummary::RepairSummary(const std::optional<Image>& found, const std::vector<HistoryStore::Change>& changes)
    : found_(found)
{
    using Kind = HistoryStore::ChangeKind;
    if (found_) {
        before_ = *found_;
    } else {
        // Without a copy, the first value each write met stands in for it.
        std::vector<bool> seen(before_.size(), false);
        for (const HistoryStore::Change& change : changes) {
            if (change.kind == Kind::Printed || change.address < 0)
                continue;
            const auto at = static_cast<std::size_t>(change.address);
            if (!seen[at] && change.before) {
                before_[at] = *change.before;
                seen[at] = true;
            }
        }
    }
    after_ = before_;
    std::vector<QString> order;
    std::map<QString, std::vector<int>> touched;
    std::map<QString, QStringList> refused;
    for (const HistoryStore::Change& change : changes) {
        if (change.kind == Kind::Printed) {
            if (!printed_.contains(change.item))
                printed_ << change.item;
            continue;
        }
        // Out-of-range addresses are dropped before grouping, so they neither set an item's place
        // nor add lines.
        if (change.address < 0 || change.address >= static_cast<int>(after_.size()))
            continue;
        // An item takes its place in Items() at its first write, whether that write was accepted
        // or refused.
        if (touched.find(change.item) == touched.end() && refused.find(change.item) == refused.end())
            order.push_back(change.item);
        if (!change.ok) {
            const EepromFields::Field* field = EepromFields::At(change.address);
            const QString name = field != nullptr ? field->name : "Address " + EepromFields::Hex(change.address);
            refused[change.item] << QStringLiteral("%1: write of %2 refused (%3)")
                                        .arg(name, EepromFields::Hex(change.after), change.result);
            continue;
        }
        // Later writes to the same address overwrite earlier ones, so after_ holds the last
        // accepted value.
        after_[static_cast<std::size_t>(change.address)] = change.after;
        touched[change.item].push_back(change.address);
    }
    // Within an item, the described lines come before the refused ones, whatever order they
    // happened in.
    for (const QString& item : order) {
        ItemChanges entry{item, {}};
        if (const auto it = touched.find(item); it != touched.end())
            entry.lines = EepromFields::Describe(before_, after_, it->second);
        if (const auto it = refused.find(item); it != refused.end())
            entry.lines << it->second;
        items_.push_back(entry);
    }
}

QStringList RepairSummary::Lines() const
{
    QStringList lines;
    for (const ItemChanges& item : items_)
        lines << item.lines;
    return lines;
}
