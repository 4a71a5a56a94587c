/*
 * Checks the seed popup through the garden fixture: what a pack shows for its stock and way of
 * selling, what a tap does, and how a won pack flies in. The tests write saved data or settings
 * first, open the popup, then step frames and read the resulting objects. Times are counted in
 * frames of 1/64 s, and places are compared in screen pixels.
 */
#include "toys/garden/seed_window.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "foundation/app_config.h"
#include "toys/garden/garden_testing.h"

namespace {

using Pipwick::SavedData;

class SeedWindowTest : public toys::testing::GardenFixture {
 protected:
  // The step lets the opened popup run a frame before a test reads it.
  void OpenWindow() {
    canvas->OpenGardenPopUp();
    Step();
  }
  static engine::Vector2 ScreenOf(const engine::GameObject* go) { return engine::RectTransform::FrameOf(go).origin; }
};

TEST_F(SeedWindowTest, APackShowsItsStockOrItsMarkerByHowItIsSold) {
  struct Case {
    GardenSeedPack::AquisitionType type;
    bool adsOn;
    int stock;  // -1: nothing saved
    bool badge;
    const char* badgeText;
    bool marker;
    const char* markerText;
  };
  using A = GardenSeedPack::AquisitionType;
  // Stock shows as a badge, capped at "9+" from 10 upwards; a coin or ad pack without stock shows
  // its marker instead. A NONE pack shows neither, even with 3 in stock, and with ads off an ad
  // pack shows neither, even with 4.
  const std::initializer_list<Case> cases = {
      {A::NONE, true, 3, false, "", false, ""},      {A::COINS, true, -1, false, "", true, "250"},
      {A::COINS, true, 0, false, "", true, "250"},   {A::COINS, true, 1, true, "1", false, ""},
      {A::COINS, true, 9, true, "9", false, ""},     {A::COINS, true, 10, true, "9+", false, ""},
      {A::AD, true, 0, false, "", true, ""},         {A::AD, true, 12, true, "9+", false, ""},
      {A::AD, false, 0, false, "", false, ""},       {A::AD, false, 4, false, "", false, ""},
  };
  GardenSeedPack* pack = Pack(GardenPlantType::PEPPER);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.adsOn ? " ads" : " no ads") + " stock " + std::to_string(c.stock));
    Pipwick::AppConfigSettings settings;
    settings.rewarded_ads_enabled = c.adsOn;
    Pipwick::AppConfig::settings = settings;
    pack->aquisitionType = c.type;
    pack->packPrice = 250;
    pack->Awake();  // the price text is looked up for a coin pack when the pack is made
    // A deleted key stands for a pack that was never saved, which must read as 0 owned, just like
    // a saved 0.
    if (c.stock < 0) {
      SavedData::DeleteKey("SeedPack_4");
    } else {
      SavedData::SetInt("SeedPack_4", c.stock);
    }
    OpenWindow();
    EXPECT_EQ(pack->amountOwned, c.stock < 0 ? 0 : c.stock);
    EXPECT_EQ(pack->amountIndicatorGO->activeSelf(), c.badge);
    if (c.badge) {
      EXPECT_EQ(pack->amountField->text, c.badgeText);
    }
    EXPECT_EQ(pack->PriceOrAdGO->activeSelf(), c.marker);
    // Only a coin pack has a price to compare; for an ad pack the marker's visibility is the whole
    // check.
    if (c.marker && c.type == A::COINS) {
      EXPECT_EQ(pack->priceField->text, c.markerText);
    }
    // Closed again so that the next case opens the popup afresh with its own settings and stock.
    canvas->gardenPopup->Close(false);
    Step();
  }
}

TEST_F(SeedWindowTest, ATapOnAPackPlantsOnceAndClosesTheWindowSilently) {
  SavedData::SetInt("SeedPack_2", 3);
  OpenWindow();
  std::vector<GardenPlantType> planted;
  // Both callbacks append to the same list, so if the first were still attached, one tap would
  // leave two entries.
  window->InitWindow([&](GardenPlantType p) { planted.push_back(p); });
  window->InitWindow([&](GardenPlantType p) { planted.push_back(p); });  // a second opening replaces the first
  // Cleared after the opening, so that only sounds from the tap and the closing count.
  engine::Audio::ClearHistory();
  Choose(GardenPlantType::BROCCOLI);
  EXPECT_EQ(planted, (std::vector<GardenPlantType>{GardenPlantType::BROCCOLI}));
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(HeardSounds("ButtonClick").empty());
  EXPECT_EQ(SavedData::GetInt("SeedPack_2", 0), 3) << "a tap neither charges nor uses up the stock";
}

TEST_F(SeedWindowTest, AWonPackFliesInFromTheLowerLeftCornerHalfASecondAfterTheWindowOpens) {
  OpenWindow();
  StepSeconds(3);  // the popup has grown in: the pack's place no longer moves
  engine::Image* moving = window->movingPack.get();
  window->AddAnimatedSeedPack(3);
  EXPECT_TRUE(moving->gameObject()->activeSelf());
  EXPECT_EQ(moving->sprite, "seedpack_strawberry");
  EXPECT_EQ(window->movingPackIndex, 3);
  engine::Vector2 start = ScreenOf(moving->gameObject());
  EXPECT_NEAR(start.x, 0, 1e-3);
  EXPECT_NEAR(start.y, 0, 1e-3);
  // This is 31 frames, one short of the 0.5 s delay, so the picture must still be in the corner.
  StepSeconds(0.5 - 1.0 / 64);
  EXPECT_NEAR(ScreenOf(moving->gameObject()).x, 0, 1e-3) << "it waits half a second";
  // Together with the wait above this makes 1.25 s plus one frame: the delay, the whole flight and
  // one frame to spare.
  StepSeconds(0.75 + 2.0 / 64);
  engine::Vector2 target = ScreenOf(Pack(GardenPlantType::STRAWBERRY)->gameObject());
  EXPECT_FALSE(moving->gameObject()->activeSelf()) << "it goes once it has landed";
  // The hidden picture keeps its last place, so the landing point can still be measured.
  EXPECT_NEAR(ScreenOf(moving->gameObject()).x, target.x, 1e-2);
  EXPECT_NEAR(ScreenOf(moving->gameObject()).y, target.y, 1e-2);
}

TEST_F(SeedWindowTest, APackIndexOutsideTheWindowShowsNothing) {
  OpenWindow();
  for (int index : {-1, 9, 42}) {
    // Cleared for each index, so the single warning expected below belongs to that call alone.
    engine::Log::ClearHistory();
    window->AddAnimatedSeedPack(index);
    EXPECT_FALSE(window->movingPack->gameObject()->activeSelf()) << index;
    EXPECT_EQ(Warnings(), 1) << index;
  }
}

// The house's start after a won pack: its synthetic touch opens the empty bed's window and the pack flies in.
TEST_F(SeedWindowTest, TheHousesHandOverOpensTheEmptyBedsWindowForTheFlyIn) {
  MakeBed();
  Step();
  world->gardenToy = bed;
  bed->OnTouch(std::make_shared<PipTouch>(0.0f, 0.0f, camera));
  EXPECT_TRUE(PopupOpen());
  // The touch has to come first: AddAnimatedSeedPack returns early while the window is not active.
  window->AddAnimatedSeedPack(0);
  EXPECT_TRUE(window->movingPack->gameObject()->activeSelf());
}

}  // namespace
