#pragma once

#include <vector>

#include "items/itementry.h"

// Every item panel in the order the panel switch hides them. Adding an item
// is one row here plus its panel and record files.
const std::vector<ItemEntry>& ItemRegistry();

// The rows of one group, in row order.
std::vector<const ItemEntry*> ItemRows(ItemGroup group);
