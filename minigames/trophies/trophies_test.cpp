#include "minigames/trophies/trophies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/particle_system.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"
#include "house/coins/coin_spawner.h"
#include "house/testing/house_fixture.h"
#include "house/world.h"
#include "minigames/minigames_components.h"
#include "minigames/trophies/football_trophies.h"
#include "minigames/trophies/trophy_for_pop_up.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;

// The packaged shelf (three trophies at x −15.2, −14 and −12.8) and shirt (x 14, twelve signature slots,
// sixteen designs) in a house with the star effect and the floor-coin spawner, under a view of half width 8.
constexpr const char* HOUSE = R"({"objects": [
  {"template": "CoinSpawner"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "templateFXStars": {"template": "StarExplode"},
     "trophies": {"ref": "shelf"}, "footballTrophies": {"ref": "shirt"}}]},
  {"template": "TrophyShelf", "id": "shelf"},
  {"template": "FootballShirt", "id": "shirt"}]})";

class HouseTrophiesTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    RegisterMinigamesComponents();
  }
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
  }
  void Launch() {
    LoadScene(HOUSE, "Game");
    engine::Camera::main()->SetAspect(1.6f);
    Step();
    world = World::Instance();
    shelf = engine::FindObjectOfType<Trophies>();
    shirt = engine::FindObjectOfType<FootballTrophies>();
    ASSERT_TRUE(world && shelf && shirt);
  }
  /// Which of the three trophies show, as "1 2 -" (shown, shown, hidden).
  std::string Shown() const {
    std::string out;
    for (size_t i = 0; i < shelf->trophies.size(); ++i)
      out += (i ? " " : "") + (shelf->trophies[i]->activeSelf() ? std::to_string(i + 1) : std::string("-"));
    return out;
  }
  static int Stars() {
    int n = 0;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->gameObject()->name() == "StarExplode") ++n;
    return n;
  }
  int ShownSignatures() const {
    int n = 0;
    for (auto& slot : shirt->signatureHolder->signatures) n += slot->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  World* world = nullptr;
  Trophies* shelf = nullptr;
  FootballTrophies* shirt = nullptr;
};

// Three trophies won: all at once on a plain start; right after the third win the third comes 0.5 s after
// the camera has come to the shelf, with the star effect, and the room takes in the shelf.
TEST_F(HouseTrophiesTest, TheNewestTrophyWaitsHalfASecondAfterTheWinThatEarnedIt) {
  SavedData::SetInt("trophieLevel", 3);
  Launch();
  EXPECT_EQ(Shown(), "1 2 3");
  EXPECT_TRUE(shelf->shelf->activeSelf());
  EXPECT_EQ(shelf->GetMinMax(), (engine::Vector2{-15.2f, 0}));

  SavedData::SetInt("scrollToTrophy", 1);
  Launch();
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, -14);
  EXPECT_EQ(Shown(), "1 2 -");
  StepSeconds(0.5 - FRAME);
  EXPECT_EQ(Shown(), "1 2 -");
  EXPECT_EQ(Stars(), 0);
  Step();
  EXPECT_EQ(Shown(), "1 2 3");
  ASSERT_EQ(Stars(), 1);
  for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
    if (ps->gameObject()->name() == "StarExplode")
      EXPECT_EQ(ps->transform()->position(), (engine::Vector3{-12.8f, 3.4f, 6}));
  EXPECT_EQ(SavedData::GetInt("scrollToTrophy", -1), 0);
  EXPECT_FLOAT_EQ(world->roomWidthLeft(), 19.2f) << "the last trophy x −12.8 and the first −15.2, plus 4";
}

// No trophy: no shelf, and the shelf adds nothing to the room. A saved level above the trophy objects shows
// them all.
TEST_F(HouseTrophiesTest, NoTrophyHidesTheShelfAndTooHighALevelShowsThemAll) {
  Launch();
  EXPECT_EQ(Shown(), "- - -");
  EXPECT_FALSE(shelf->shelf->activeSelf());
  EXPECT_EQ(shelf->GetMinMax(), (engine::Vector2{0, 0}));
  EXPECT_EQ(shelf->NewestTrophy(), nullptr);

  SavedData::SetInt("trophieLevel", 7);
  Launch();
  EXPECT_EQ(Shown(), "1 2 3");
  EXPECT_EQ(shelf->NewestTrophy(), shelf->trophies[2].get());
}

// The shirt after a football win: the saved design, the number of wins and one signature per win up to its
// twelve slots; the shirt and stand stay hidden before the first win.
TEST_F(HouseTrophiesTest, TheShirtCarriesTheWinsAndOneSignaturePerWinUpToItsSlots) {
  Launch();
  EXPECT_FALSE(shirt->IsActive());
  EXPECT_FALSE(shirt->trophyBase->activeSelf());
  EXPECT_FALSE(shirt->shirtSprite->gameObject()->activeSelf());
  EXPECT_EQ(ShownSignatures(), 0);

  struct Case {
    int wins;
    int signatures;
  };
  for (auto [wins, signatures] : std::initializer_list<Case>{{5, 5}, {12, 12}, {15, 12}}) {
    SavedData::SetInt("FootballWins", wins);
    SavedData::SetInt("ActiveFootballReward", 7);
    Launch();
    EXPECT_TRUE(shirt->IsActive());
    EXPECT_TRUE(shirt->trophyBase->activeSelf());
    EXPECT_EQ(shirt->shirtSprite->sprite, "shirt_07") << wins;
    EXPECT_EQ(shirt->shirtNumber->GetComponent<engine::TextMesh>()->text, std::to_string(wins));
    EXPECT_EQ(ShownSignatures(), signatures) << wins;
    const FootballTrophyData& design = shirt->footballTrophyData[7];
    EXPECT_EQ(shirt->signatureHolder->signatures[4]->transform()->localPosition(), design.signatureDatas[4].localPos);
    EXPECT_EQ(shirt->signatureHolder->signatures[4]->GetComponent<engine::SpriteRenderer>()->color,
              design.signatureDatas[4].signatureColor);
  }
  // The room takes in the shirt: its x + 2.5, plus 4.
  EXPECT_FLOAT_EQ(world->roomWidthRight(), 20.5f);
}

// A saved design outside the sixteen reads as design 1.
TEST_F(HouseTrophiesTest, ASavedDesignOutsideTheListShowsDesignOne) {
  for (int saved : {16, -2, 99}) {
    SavedData::SetInt("FootballWins", 2);
    SavedData::SetInt("ActiveFootballReward", saved);
    Launch();
    EXPECT_EQ(shirt->activeReward, 1) << saved;
    EXPECT_EQ(shirt->shirtSprite->sprite, "shirt_01") << saved;
  }
  EXPECT_TRUE(LogContains("FootballTrophies: saved shirt design 99 is not one of the 16 designs; design 1 shown"));
}

// Back from a football win: the stars over the shirt 0.5 s after the start, and the coins earned dropped
// below it; both keys back to 0.
TEST_F(HouseTrophiesTest, TheShirtPaysTheFootballCoinsAfterHalfASecond) {
  SavedData::SetInt("FootballWins", 1);
  SavedData::SetInt("ScrollToFootballTrophy", 1);
  SavedData::SetInt("CoinsFromFootball", 4);
  Launch();
  EXPECT_FLOAT_EQ(engine::Camera::main()->transform()->position().x, 14);
  StepSeconds(0.5 - FRAME);
  EXPECT_EQ(Stars(), 0);
  Step();
  EXPECT_EQ(Stars(), 1);
  ASSERT_EQ(CoinSpawner::instance()->spawnCoins.size(), 4u);
  EXPECT_EQ(SavedData::GetInt("ScrollToFootballTrophy", -1), 0);
  EXPECT_EQ(SavedData::GetInt("CoinsFromFootball", -1), 0);
}

// The win popup's shirt: a UI image and twelve interface slots.
std::string Popup() {
  std::string slots, refs;
  for (int i = 0; i < 12; ++i) {
    std::string id = "s" + std::to_string(i);
    slots += std::string(i ? "," : "") + R"({"id": ")" + id + R"(", "name": "Signature)" + std::to_string(i) +
             R"(", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"}, {"type": "SignatureData"}]})";
    refs += std::string(i ? "," : "") + R"({"ref": ")" + id + R"("})";
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}], "children": [
    {"id": "popup", "name": "ShirtPopup", "components": [{"type": "UI.RectTransform"},
       {"type": "FootballTrophies", "shirtImg": {"ref": "img"}, "shirtNumber": {"ref": "number"}, "signatureHolder": {"ref": "holder"}}],
     "children": [
      {"id": "img", "name": "Shirt", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"}]},
      {"id": "number", "name": "Number", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Text"}]},
      {"id": "holder", "name": "Signatures", "components": [{"type": "UI.RectTransform"}, {"type": "SignatureHolder", "signatures": [)" +
         refs + R"(]}], "children": [)" + slots + "]}]}]}]}";
}

using PopupShirtTest = HouseTrophiesTest;

// The first win takes the country's design and saves it; a country outside the table, an empty one or none
// at all keeps design 1, and a design chosen earlier stays.
TEST_F(PopupShirtTest, TheFirstWinTakesTheDesignOfThePlayersCountry) {
  struct Case {
    std::optional<std::string> country;
    int wins;
    std::optional<int> saved;
    int expected;
  };
  for (const auto& c : std::vector<Case>{{"FR", 1, std::nullopt, 7},
                                         {"LT", 1, std::nullopt, 15},
                                         {"US", 1, std::nullopt, 1},
                                         {"", 1, std::nullopt, 1},
                                         {std::nullopt, 1, std::nullopt, 1},
                                         {"FR", 1, 4, 4},
                                         {"FR", 2, 1, 1}}) {
    std::string name = c.country.value_or("(none)") + " wins " + std::to_string(c.wins);
    SavedData::DeleteKey("ActiveFootballReward");
    if (c.saved) SavedData::SetInt("ActiveFootballReward", *c.saved);
    SavedData::SetInt("FootballWins", c.wins);
    Pipwick::AppConfig::info.country = c.country;
    LoadScene(Popup(), "Football");
    auto* popup = engine::FindObjectOfType<FootballTrophies>();
    popup->InitInCanvas();
    EXPECT_EQ(popup->activeReward, c.expected) << name;
    EXPECT_EQ(popup->shirtImg->sprite, "shirt_" + std::string(c.expected < 10 ? "0" : "") + std::to_string(c.expected)) << name;
    EXPECT_EQ(SavedData::GetInt("ActiveFootballReward", -1), c.wins == 1 && !c.saved ? c.expected : c.saved.value_or(-1))
        << name;
    EXPECT_EQ(popup->shirtNumber->GetComponent<engine::Text>()->text, std::to_string(c.wins)) << name;
  }
}

// Browsing wraps at both ends and keeps the signatures; confirming saves the design. On the popup the
// signatures sit at the design's places in popup pixels.
TEST_F(PopupShirtTest, BrowsingWrapsAndConfirmingKeepsTheDesign) {
  SavedData::SetInt("FootballWins", 5);
  SavedData::SetInt("ActiveFootballReward", 15);
  LoadScene(Popup(), "Football");
  auto* popup = engine::FindObjectOfType<FootballTrophies>();
  popup->InitInCanvas();
  auto& slots = popup->signatureHolder->signatures;
  EXPECT_EQ(slots[0]->transform()->localPosition(), popup->footballTrophyData[15].signatureDatas[0].localPos * 124);
  int shown = 0;
  for (auto& slot : slots) shown += slot->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 5);
  popup->InvokeAction("SelectNext");
  EXPECT_EQ(popup->activeSelection, 0);
  EXPECT_EQ(popup->shirtImg->sprite, "shirt_00");
  EXPECT_EQ(slots[0]->transform()->localPosition(), popup->footballTrophyData[0].signatureDatas[0].localPos * 124);
  popup->InvokeAction("SelectPrevious");
  popup->InvokeAction("SelectPrevious");
  EXPECT_EQ(popup->activeSelection, 14);
  EXPECT_EQ(SavedData::GetInt("ActiveFootballReward", -1), 15) << "browsing alone keeps the saved design";
  popup->InvokeAction("SetTrophySelection");
  EXPECT_EQ(SavedData::GetInt("ActiveFootballReward", -1), 14);
  EXPECT_EQ(popup->activeReward, 14);
}

// The basketball win popup's trophy: picture n − 1 of three for n trophies won; after the last has been shown
// once, none.
TEST_F(PopupShirtTest, ThePopupTrophyShowsTheNewestPictureAndTheLastOnlyOnce) {
  LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}], "children": [
    {"id": "item", "name": "Trophy", "active": false, "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"},
       {"type": "TrophyForPopUp", "trophy": {"ref": "item"}, "trophies": ["cup_1", "cup_2", "cup_3"]}]}]}]})",
            "Basketball");
  auto* trophy = engine::FindObjectOfType<TrophyForPopUp>(true);
  ASSERT_NE(trophy, nullptr);
  GameObject* item = trophy->gameObject();
  struct Case {
    int level;
    bool shown;
    const char* picture;
    int allCollected;
  };
  for (auto [level, shown, picture, allCollected] : std::initializer_list<Case>{
           {0, false, "", 0}, {1, true, "cup_1", 0}, {2, true, "cup_2", 0}, {4, false, "", 0}, {3, true, "cup_3", 1}, {3, false, "", 1}}) {
    SavedData::SetInt("trophieLevel", level);
    item->SetActive(false);
    trophy->trophy->sprite = "";
    item->SetActive(true);
    EXPECT_EQ(item->activeSelf(), shown) << level;
    EXPECT_EQ(trophy->trophy->sprite, picture) << level;
    EXPECT_EQ(SavedData::GetInt("AllTrophiesCollected", 0), allCollected) << level;
  }
}

// The authoring tools: the slots' places and colours become the design's layout, and back.
TEST_F(PopupShirtTest, TheAuthoringToolsCopyTheLayoutBothWays) {
  LoadScene(R"({"objects": [{"id": "holder", "name": "Holder", "components": [{"type": "SignatureHolder",
      "trophyData": {"designs": "football/shirts", "design": 3}, "shirt": {"ref": "shirt"}, "signatures": [{"ref": "a"}, {"ref": "b"}]}],
    "children": [{"id": "shirt", "name": "Shirt", "components": [{"type": "SpriteRenderer"}]},
      {"id": "a", "name": "A", "position": [0.5, 0.25, 0], "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 1]}, {"type": "SignatureData"}]},
      {"id": "b", "name": "B", "position": [-0.5, 0.75, 0], "components": [{"type": "SpriteRenderer"}, {"type": "SignatureData"}]}]}]})");
  auto* holder = engine::FindObjectOfType<SignatureHolder>();
  ASSERT_NE(holder->trophyData, nullptr);
  holder->PopulateRewards();
  ASSERT_EQ(holder->trophyData->signatureDatas.size(), 2u);
  EXPECT_EQ(holder->trophyData->signatureDatas[0].localPos, (engine::Vector3{0.5f, 0.25f, 0}));
  EXPECT_EQ(holder->trophyData->signatureDatas[0].signatureColor, (engine::Color{1, 0, 0, 1}));
  holder->trophyData->signatureDatas[1].localPos = {0.1f, 0.2f, 0};
  holder->LoadRewards();
  EXPECT_EQ(holder->shirt->sprite, "shirt_03");
  EXPECT_EQ(holder->signatures[1]->transform()->localPosition(), (engine::Vector3{0.1f, 0.2f, 0}));
}

}  // namespace
