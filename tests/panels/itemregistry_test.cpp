#include <gtest/gtest.h>

#include <set>
#include <string>

#include "panels/itemregistry.h"

namespace {

// Tests and tools choose items by caption: each listed caption must lead
// back to its own row, and no two rows may share one.
TEST(ItemRegistryTest, EveryListedCaptionFindsItsOwnRow)
{
    std::set<std::string> captions;
    for (const ItemEntry& entry : ItemRegistry()) {
        if (entry.group == ItemGroup::None)
            continue;
        SCOPED_TRACE(entry.caption);
        EXPECT_TRUE(captions.insert(entry.caption).second) << "caption listed twice";
        EXPECT_EQ(FindItem(entry.caption), &entry);
    }
    EXPECT_FALSE(captions.empty());
}

// Second-stage panels carry no caption of their own, and a caption must
// match whole.
TEST(ItemRegistryTest, NoRowForAnUnlistedCaption)
{
    for (const char* caption : {"", "Bi-D", "bi-d adjustment", "Bi-D adjustment ", "Print the Bi-D pattern "})
        EXPECT_EQ(FindItem(caption), nullptr) << '"' << caption << '"';
}

} // namespace
