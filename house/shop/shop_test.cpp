#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/google_analytics.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_manager.h"
#include "house/coins/coins_bar.h"
#include "house/menus/new_item_notification.h"
#include "house/pet_keys.h"
#include "house/pets/animal_baby_behaviour.h"
#include "house/shop/pet_shop_item.h"
#include "house/shop/shop_controller.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"
#include "shell/effects/lerp_color.h"

namespace {

using engine::GameObject;
using Pipwick::GoogleAnalytics;
using Pipwick::SavedData;

// The house with a coin counter and the shop panel (its items under "Content", its badge "ShopBadge").
constexpr const char* HOUSE = R"({"objects": [
  {"template": "AnimalManager"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "templateAnimalBaby": {"template": "AnimalBaby"}, "templateAnimal": {"template": "Animal"},
     "shopController": {"ref": "shop"}}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"template": "CoinsBar"},
  {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}], "children": [
    {"id": "badge", "name": "ShopBadge", "components": [{"type": "UI.RectTransform"},
       {"type": "NewItemNotification", "placeholder": {"ref": "badgePicture"}}],
     "children": [{"id": "badgePicture", "name": "Picture", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"}]}]},
    {"id": "shop", "name": "Shop", "components": [{"type": "UI.RectTransform"},
       {"type": "ShopController", "itemTemplate": {"template": "PetShopItem"}, "contentTransform": {"ref": "content"},
        "newItemNotification": {"ref": "badge"}, "lockedEggColor": [0.25, 0.25, 0.25, 1]}],
     "children": [{"id": "content", "name": "Content", "components": [{"type": "UI.RectTransform"}]}]}]}]})";

class ShopTest : public house::testing::HouseFixture {
 protected:
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    GoogleAnalytics::Init();
  }
  // Loads the house with `coins` saved and runs its first frame.
  World* Launch(int coins) {
    SavedData::SetInt("Coins", coins);
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(1.6f);
    World* world = World::Instance();
    world->coinsBar = GameObject::Find("CoinsBar")->GetComponent<CoinsBar>();
    Step();
    return world;
  }
  static ShopController* Shop() { return GameObject::Find("Shop")->GetComponent<ShopController>(); }
  static NewItemNotification* Badge() { return GameObject::Find("ShopBadge")->GetComponent<NewItemNotification>(); }
  static PetShopItem* Item(const std::string& key) {
    auto it = Shop()->shopItems.find(key);
    return it == Shop()->shopItems.end() ? nullptr : it->second.get();
  }
  static void SetPrice(const std::string& key, int price) {
    for (auto& entry : AnimalManagerData::Instance()->animalDict)
      if (entry.Key == key) entry.Value.price = price;
  }
  static bool Owned(const std::string& key) { return AnimalManager::Instance()->IsAnimalOwned(key); }
  static int EggsOf(const std::string& key) {
    int n = 0;
    for (auto* egg : engine::FindObjectsOfType<AnimalBabyBehaviour>())
      if (egg->animalKey() == key) ++n;
    return n;
  }
  static int HitsWith(const std::string& fragment) {
    int n = 0;
    if (GoogleAnalytics::url_stack)
      for (const auto& hit : *GoogleAnalytics::url_stack) n += hit.url.find(fragment) != std::string::npos;
    return n;
  }
};

// A purchase spawns the egg, saves the pet as an egg, takes the price, marks the shop key and the
// ownership and sends the once-event labelled with the pet counter; too few coins flash the counter and
// save nothing; an owned pet and one not for sale do nothing at all.
TEST_F(ShopTest, APurchaseTakesThePriceAndSavesTheEgg) {
  World* world = Launch(0);
  CoinsBar* bar = world->coinsBar.get();
  SetPrice("bunny", 60);
  SetPrice("cheetah", 60);
  struct Case {
    const char* key;
    int coins;
    bool bought;
    bool notEnough;
  };
  for (auto c : std::initializer_list<Case>{
           {"cheetah", 50, false, true}, {"bunny", 100, true, false}, {"cat", 100, false, false}, {"unicat", 100, false, false}}) {
    SavedData::SetInt("Coins", c.coins);
    bar->value = c.coins;
    bar->lerpColor->EndLerp();
    bool ownedBefore = Owned(c.key);
    int eggsBefore = EggsOf(c.key);
    engine::Log::ClearHistory();
    Shop()->InternalOnClickEgg(c.key);
    EXPECT_EQ(EggsOf(c.key) - eggsBefore, c.bought ? 1 : 0) << c.key;
    EXPECT_EQ(engine::Log::Contains(std::string("SpawnNewEgg key: ") + c.key), c.bought) << c.key;
    EXPECT_EQ(SavedData::GetInt("Coins", -1), c.bought ? 40 : c.coins) << c.key;
    EXPECT_EQ(bar->value, c.bought ? 40 : c.coins) << c.key;
    EXPECT_EQ(SavedData::GetInt(std::string("Shop") + c.key, -1), c.bought ? 1 : -1) << c.key;
    EXPECT_EQ(Owned(c.key), ownedBefore || c.bought) << c.key;
    EXPECT_EQ(bar->lerpColor->lerpState == LerpState::Lerp, c.notEnough) << c.key;
  }
  EXPECT_EQ(SavedData::GetInt("bunny", -1), 0);
  EXPECT_EQ(SavedData::GetInt("cheetah", -1), -1);
  // The starter egg took number 0 and the bunny 1: the counter stands at 2.
  EXPECT_EQ(world->animalId, 2);
  EXPECT_EQ(SavedData::GetInt("tracked PetPurchased", 0), 1);
  EXPECT_EQ(HitsWith("ec=First%20Time&ea=Pet%20Purchased&el=2"), 1);
  EXPECT_EQ(HitsWith("ec=Pet%20Purchased&ea=2"), 1);
}

// An owned adult shows its grown picture with the small margin, an owned egg its egg; a pet for sale shows
// its price and pulses only while affordable; one not for sale is tinted without a price.
TEST_F(ShopTest, EachItemShowsWhatItsPetsStateCallsFor) {
  SavedData::SetInt("cat", 3);
  SavedData::SetInt("bunny", 0);
  Launch(200);
  Shop()->RefreshShop();
  struct Case {
    const char* key;
    const char* picture;
    engine::Vector2 size;
    bool priceShown;
    bool pulsing;
    bool tinted;
  };
  for (auto c : std::initializer_list<Case>{{"cat", "cat_adult", {310, 290}, false, false, false},
                                            {"bunny", "bunny", {270, 300}, false, false, false},
                                            {"cow", "cow", {270, 300}, true, true, false},
                                            {"cheetah", "cheetah", {270, 300}, true, false, false},
                                            {"unicat", "unicat", {270, 300}, false, false, true}}) {
    PetShopItem* item = Item(c.key);
    ASSERT_NE(item, nullptr) << c.key;
    EXPECT_EQ(item->mainImage->sprite, c.picture) << c.key;
    auto* rect = item->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, c.size.x) << c.key;
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, c.size.y) << c.key;
    EXPECT_EQ(item->priceTag->gameObject()->activeSelf(), c.priceShown) << c.key;
    EXPECT_EQ(item->pulsing(), c.pulsing) << c.key;
    EXPECT_FLOAT_EQ(item->mainImage->color.r, c.tinted ? 0.25f : 1) << c.key;
  }
  EXPECT_EQ(Item("cow")->priceText->text, "150");
  // The pulse scales the item's cell, not the picture.
  StepSeconds(0.6);
  EXPECT_LT(Item("cow")->transform()->parent()->localScale().x, 1);
  EXPECT_FLOAT_EQ(Item("cow")->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(Item("cheetah")->transform()->parent()->localScale().x, 1);
}

// The seasonal polar bear is left out of the shop until it is owned; a shop made after that offers it.
TEST_F(ShopTest, ASeasonalPetIsOfferedOnlyOnceOwned) {
  Launch(0);
  EXPECT_EQ(Item("polarBear"), nullptr);
  EXPECT_NE(Item("reindeer"), nullptr);
  AnimalManager::Instance()->AddOwnedAnimal("polarBear");
  GameObject* second = Instantiate(R"({"objects": [{"name": "SecondShop", "components": [{"type": "UI.RectTransform"},
      {"type": "ShopController", "itemTemplate": {"template": "PetShopItem"}}]}]})");
  EXPECT_EQ(second->GetComponent<ShopController>()->shopItems.count("polarBear"), 1u);
}

// The badge waits for the first grown pet, names the first affordable pet not owned whose "notif_" key is
// clear (in catalogue order), and hides when none is left.
TEST_F(ShopTest, WithoutAGrownPetTheShopBadgeStaysHidden) {
  Launch(100);
  Shop()->CanPurchaseNewEgg();
  EXPECT_EQ(Badge()->state, NotificationState::Disabled);
  EXPECT_EQ(Badge()->transform()->localScale().x, 0);
}

TEST_F(ShopTest, TheShopBadgeNamesTheFirstAffordablePetOnceAPetHasGrownUp) {
  SavedData::SetInt("cat", 3);
  Launch(100);
  ASSERT_EQ(World::Instance()->animals.size(), 1u);
  Step(30);
  // Affordable at 100: bunny and hamster; the adult's arrival already asked the shop.
  EXPECT_EQ(Badge()->state, NotificationState::Enabled);
  EXPECT_EQ(Badge()->sprite, "bunny");
  EXPECT_EQ(Badge()->placeholder->sprite, "bunny");

  Badge()->HidePermanent();
  EXPECT_EQ(SavedData::GetInt("notif_bunny", 0), 1);
  StepSeconds(2);
  ASSERT_EQ(Badge()->state, NotificationState::CanBeEnabled);
  Shop()->CanPurchaseNewEgg();
  EXPECT_EQ(Badge()->state, NotificationState::Enabled);
  EXPECT_EQ(Badge()->sprite, "hamster");

  Badge()->Hide();
  StepSeconds(2);
  SavedData::SetInt("notif_hamster", 1);
  Shop()->CanPurchaseNewEgg();
  EXPECT_EQ(Badge()->state, NotificationState::Disabled) << "no affordable pet is left to name";
}

// Bad input: a tap naming no catalogue pet is one warning and the shop works on.
TEST_F(ShopTest, AKeyMissingFromTheCatalogueIsOneWarning) {
  Launch(100);
  engine::Log::ClearHistory();
  Shop()->InternalOnClickEgg("griffin");
  Shop()->UpdateEgg("griffin");
  int warnings = 0;
  for (const auto& line : engine::Log::History()) warnings += line.text.find("griffin") != std::string::npos;
  EXPECT_EQ(warnings, 2);
  Shop()->InternalOnClickEgg("bunny");
  EXPECT_EQ(SavedData::GetInt("Shopbunny", 0), 1);
}

}  // namespace

namespace {

// The developer console's purchase: an egg of every pet not yet owned, seasonal and unbuyable ones too,
// and no coins taken.
TEST_F(ShopTest, TheDebugPurchaseGrantsEveryPetFree) {
  Launch(30);
  int unowned = 0;
  for (const auto& entry : AnimalManagerData::Instance()->animalDict) unowned += !Owned(entry.Key);
  ASSERT_EQ(unowned, 30) << "all but the starter cat";
  Shop()->BuyDebugAllAnimals();
  for (const auto& entry : AnimalManagerData::Instance()->animalDict) {
    EXPECT_TRUE(Owned(entry.Key)) << entry.Key;
    EXPECT_EQ(SavedData::GetInt(PetKeys::LifeStage(entry.Value.animalType), -1), 0) << entry.Key;
  }
  EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<AnimalBabyBehaviour>().size()), 31);
  EXPECT_EQ(SavedData::GetInt("Coins", -1), 30);
  EXPECT_EQ(SavedData::GetInt("Shopbunny", -1), -1) << "not bought in the shop";
}

}  // namespace

namespace {

// Each activation of the shop panel scrolls its content back to the start 0.1 s later.
TEST_F(ShopTest, TheShopScrollsBackToTheStartWhenOpened) {
  Launch(0);
  GameObject* panel = Instantiate(R"({"objects": [{"id": "panel", "name": "Panel", "active": false,
      "components": [{"type": "UI.RectTransform"}, {"type": "PetsShopUI", "content": {"ref": "content"}}],
      "children": [{"id": "content", "name": "Content", "components": [{"type": "UI.RectTransform", "anchoredPosition": [-500, 0]}]}]}]})");
  auto* content = panel->transform()->Find("Content")->gameObject()->GetComponent<engine::RectTransform>();
  for (int opening = 0; opening < 2; ++opening) {
    content->anchoredPosition = {-500, 0};
    panel->SetActive(true);
    Step(6);  // 0.09375 s
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -500) << opening;
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0) << opening;
    panel->SetActive(false);
  }
}

}  // namespace
