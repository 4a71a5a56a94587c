#include <gtest/gtest.h>

#include "foundation/saved_data.h"
#include "house/migration/item_system_migrator.h"
#include "house/migration/version_converter.h"
#include "house/room_items/items_display.h"
#include "house/testing/house_fixture.h"

namespace {

using Pipwick::SavedData;

// A house scene with both migrators and three room items; the old save format listed them as A, B, C.
constexpr const char* HOUSE = R"({"objects": [
  {"name": "Migrations", "components": [{"type": "VersionConverter"}, {"type": "ItemSystemMigrator"}]},
  {"name": "Room", "components": [{"type": "ItemsDisplay",
     "roomItems": [{"name": "A", "item": {"ref": "A"}}, {"name": "B", "item": {"ref": "B"}}, {"name": "C", "item": {"ref": "C"}}],
     "sortedObjects": [{"ref": "A"}, {"ref": "B"}, {"ref": "C"}]}],
   "children": [{"id": "A", "name": "A"}, {"id": "B", "name": "B"}, {"id": "C", "name": "C"}]}]})";

class MigrationTest : public house::testing::HouseFixture {
 protected:
  void Launch() {
    SavedData::Init();
    LoadScene(HOUSE, "Game");
  }
};

// The old floor coins move into "GiftCoins" once: coins not taken keep their place, every old key goes, and
// a later start with new old-format keys (a restored backup, say) converts nothing.
TEST_F(MigrationTest, OldFloorCoinsBecomeGiftCoinsOnce) {
  SavedData::Init();
  SavedData::SetInt("RewardCoin0", 0);
  SavedData::SetDouble("RewardCoin0x", -3.25);
  SavedData::SetDouble("RewardCoin0z", 0.5);
  SavedData::SetInt("RewardCoin1", 1);  // taken
  SavedData::SetDouble("RewardCoin1x", 7);
  SavedData::SetInt("RewardCoin2", 0);
  SavedData::SetDouble("RewardCoin2x", 1.75);
  SavedData::SetDouble("RewardCoin2z", -1.2);
  SavedData::SetInt("RewardCoin4", 0);  // after the gap: never reached
  LoadScene(HOUSE, "Game");

  EXPECT_EQ(SavedData::GetString("GiftCoins", "?"), "-3.25;0.5|1.75;-1.2");
  EXPECT_EQ(SavedData::GetInt(VersionConverter::SAVEDATA_KEY, 0), 1);
  for (const char* key : {"RewardCoin0", "RewardCoin0x", "RewardCoin0z", "RewardCoin1", "RewardCoin1x", "RewardCoin2",
                          "RewardCoin2x", "RewardCoin2z"})
    EXPECT_FALSE(SavedData::HasKey(key)) << key;
  EXPECT_TRUE(SavedData::HasKey("RewardCoin4"));

  SavedData::SetInt("RewardCoin0", 0);
  SavedData::SetDouble("RewardCoin0x", 9);
  LoadScene(HOUSE, "Game");
  EXPECT_EQ(SavedData::GetString("GiftCoins", "?"), "-3.25;0.5|1.75;-1.2") << "the format version stops a second run";
  EXPECT_TRUE(SavedData::HasKey("RewardCoin0"));
}

// Without old coins the text is saved empty; coins already in the new format are kept, the old ones join
// them.
TEST_F(MigrationTest, CoinsAlreadyInTheNewFormatStay) {
  SavedData::Init();
  struct Case {
    const char* present;  // nullptr: no "GiftCoins"
    bool oldCoin;
    const char* expected;
  };
  for (auto [present, oldCoin, expected] : std::initializer_list<Case>{{nullptr, false, ""},
                                                                       {"1;2", false, "1;2"},
                                                                       {"1;2", true, "1;2|-3.25;0.5"},
                                                                       {"", true, "-3.25;0.5"}}) {
    SavedData::Clear();
    if (present) SavedData::SetString("GiftCoins", present);
    if (oldCoin) {
      SavedData::SetInt("RewardCoin0", 0);
      SavedData::SetDouble("RewardCoin0x", -3.25);
      SavedData::SetDouble("RewardCoin0z", 0.5);
    }
    LoadScene(HOUSE, "Game");
    EXPECT_EQ(SavedData::GetString("GiftCoins", "?"), expected) << (present ? present : "(none)") << " " << oldCoin;
    EXPECT_EQ(SavedData::GetInt("vCheck_version", 0), 1);
  }
}

// "SortedItemUnlocked1" names the second object of the old order, B; the flag is read once.
TEST_F(MigrationTest, OldItemFlagsClaimTheirItemsOnce) {
  SavedData::Init();
  SavedData::SetInt("SortedItemUnlocked1", 1);
  SavedData::SetInt("SortedItemUnlocked2", 0);
  LoadScene(HOUSE, "Game");
  ASSERT_NE(ItemSystemMigrator::instance(), nullptr);
  ItemSystemMigrator::instance()->TryMigrateItems();

  ItemsDisplay* display = ItemsDisplay::instance();
  EXPECT_EQ(SavedData::GetInt("Item_B_claimed", 0), 1);
  EXPECT_TRUE(display->roomItems[1].claimed);
  EXPECT_FALSE(SavedData::HasKey("Item_A_claimed"));
  EXPECT_FALSE(SavedData::HasKey("Item_C_claimed"));
  EXPECT_EQ(SavedData::GetInt("ItemMigrationHappened", 0), 1);
  display->DisplayItems();
  EXPECT_TRUE(display->roomItems[1].item->activeSelf());

  SavedData::SetInt("SortedItemUnlocked0", 1);
  ItemSystemMigrator::instance()->TryMigrateItems();
  EXPECT_FALSE(SavedData::HasKey("Item_A_claimed")) << "the migration ran once";
}

TEST_F(MigrationTest, WithoutARoomItemDisplayTheOldFlagsWait) {
  SavedData::Init();
  SavedData::SetInt("SortedItemUnlocked0", 1);
  LoadScene(R"({"objects": [{"name": "Migrations", "components": [{"type": "ItemSystemMigrator"}]}]})", "Game");
  ItemSystemMigrator::instance()->TryMigrateItems();
  EXPECT_FALSE(SavedData::HasKey("ItemMigrationHappened"));
  ItemSystemMigrator::SetNewItemAsClaimed("A");  // no display, no crash
}

}  // namespace
