#pragma once

#include <string_view>
#include <vector>

#include "items/itementry.h"

// Every item panel in the order the panel switch hides them. Adding an item
// is one row here plus its panel and record files.
const std::vector<ItemEntry>& ItemRegistry();

// The rows of one group, in row order.
std::vector<const ItemEntry*> ItemRows(ItemGroup group);

// The item of a list whose caption reads so, as the technician reads it in
// the lists ("Bi-D adjustment"); null when no list holds it.
const ItemEntry* FindItem(std::string_view caption);
