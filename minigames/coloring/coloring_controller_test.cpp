/*
 * Tests the colouring game through its public calls, simulated touches and simulated ads, and
 * checks saved values, log lines, pixels and scene objects. Most tests load the game with a small
 * two-region picture and plain stamps in place of the packaged ones, so sizes and counts can be
 * worked out by hand; a few keep the packaged content to check it as well. Tests with several
 * cases rebuild the fixture for each case when saved data or the scene would carry over. Frames
 * are advanced explicitly, so a result that needs an Update is checked after a step.
 */
#include "minigames/coloring/coloring_controller.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/color32.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/log.h"
#include "engine/device.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"
#include "house/world.h"
#include "minigames/coloring/coloring_pieces.h"
#include "minigames/testing/minigame_fixture.h"
#include "shell/audio/sound_controller.h"

namespace {

using engine::Color;
using engine::Color32;
using minigames::testing::AdEnd;
using Pipwick::AdsOverTimeTracker;
using Pipwick::SavedData;

// A picture of 2 × 2 units: its paintable area first, an empty line-art child, then the regions' container
// with a left and a right region of 1 × 2 units each.
constexpr const char* PICTURE = R"({"objects": [{"name": "Picture", "children": [
    {"name": "Area", "position": [0, 0, 0], "scale": [2, 2, 1], "components": [{"type": "PolygonCollider2D"}, {"type": "PictureDrawArea"}]},
    {"name": "LineArt"},
    {"name": "Regions", "children": [
      {"name": "Left", "position": [-0.5, 0, 0],
       "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider2D"}, {"type": "ColoringPart"}]},
      {"name": "Right", "position": [0.5, 0, 0],
       "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider2D"}, {"type": "ColoringPart"}]}]}]}]})";
// One sprite renderer per stamp lets the tests count stamps by counting the sprite renderers in
// the scene.
constexpr const char* STAMP = R"({"objects": [{"name": "Stamp", "components": [{"type": "SpriteRenderer"}]}]})";

class ColoringControllerTest : public minigames::testing::MinigameFixture {
 protected:
  void SetUp() override {
    MinigameFixture::SetUp();
    Placement("drawing_item", NETWORK, "rv3", "video");
    // `newPainting` is static and would otherwise keep the value an earlier test left in it.
    World::newPainting = -1;
  }
  // Ends the fixture and sets it up again, so a single test can run several cases from a clean
  // state. The last set-up is ended by the test framework as usual.
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
  ColoringController* Game() {
    auto* game = LoadGame<ColoringController>(GamesList::Drawing);
    if (!game) return nullptr;
    game->gameCamera = engine::Camera::main();
    game->pictures.assign(static_cast<size_t>(game->pictureCount), engine::Prefab::FromText("Picture", PICTURE));
    game->circleStamp = engine::Prefab::FromText("Circle", STAMP);
    game->rectStamp = engine::Prefab::FromText("Rect", STAMP);
    auto* cam = engine::GameObject::Create("DrawCamera");
    game->drawCamera = cam->AddComponent<engine::Camera>();
    return game;
  }
  // Opens picture `index` and gives its regions 100 × 200 pixels of line art.
  std::vector<ColoringPart*> Open(ColoringController* game, int index) {
    game->OpenPicture(index);
    std::vector<ColoringPart*> parts;
    if (!game->openPicture()) return parts;
    for (auto* part : game->openPicture()->GetComponentsInChildren<ColoringPart>()) {
      // At 100 pixels to a unit, 100 × 200 pixels match a region of 1 × 2 units. The textures are
      // set after OpenPicture, so they are not there yet when it looks for a region's size.
      part->texture = std::make_shared<engine::Texture2D>(100, 200);
      parts.push_back(part);
    }
    // A frame runs with the textures in place before callers read the regions' `rt`.
    Step();
    return parts;
  }
  // The comparison is exact, so a single pixel with a blended colour fails it.
  static bool AllPixels(const ColoringPart* part, Color32 color) {
    for (auto& p : part->rt->pixels()->GetPixels32())
      if (!(p == color)) return false;
    return true;
  }
  // Leaves the shared `ad_completed` flag true, so a later ad that never starts can be shown not
  // to profit from it.
  void WatchAnEarlierAd() {
    NextAd(AdEnd::Completed);
    ASSERT_TRUE(Pipwick::AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER));
    FinishAd();
    ASSERT_TRUE(Pipwick::AdServices::ad_completed);
  }
};

TEST_F(ColoringControllerTest, PicturesFromTwoOnAreLockedUntilUnlockedOrWhileRewardedAdsAreOff) {
  struct Case {
    const char* name;
    bool rewardedAds;
    std::vector<bool> expected;  // pictures 0 .. 4; picture 3 was unlocked earlier
  };
  for (const auto& [name, rewardedAds, expected] : std::initializer_list<Case>{
           {"rewarded ads on", true, {false, false, true, false, true}},
           {"rewarded ads off", false, {false, false, false, false, false}},
       }) {
    FreshGame();
    settings().rewarded_ads_enabled = rewardedAds;
    // The locks are written before the game is loaded, because Start reads them once. Picture 3
    // has a saved 0 and is open; pictures 2 and 4 have no saved value and fall back to 1, locked.
    SavedData::SetInt("PictureLocks3", 0);
    SavedData::SetInt("PictureLocks1", 1);  // pictures 0 and 1 never lock
    ColoringController* game = Game();
    ASSERT_NE(game, nullptr) << name;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game->IsLocked(i), expected[static_cast<size_t>(i)]) << name << " " << i;
  }
}

TEST_F(ColoringControllerTest, OnlyItsOwnCompletedAdUnlocksAPicture) {
  struct Case {
    const char* name;
    AdEnd end;
    bool earlierAd;
    bool interstitialAfter;  // a completed interstitial (the exit's) follows the unlock's ad
    bool unlocked;
  };
  for (auto [name, end, earlierAd, interstitialAfter, unlocked] : std::initializer_list<Case>{
           {"completed", AdEnd::Completed, false, false, true},
           {"closed early", AdEnd::NotCompleted, false, false, false},
           {"not started after an earlier completed ad", AdEnd::NotStarted, true, false, false},
           {"not started, then the exit's interstitial watched", AdEnd::NotStarted, false, true, false},
       }) {
    FreshGame();
    ColoringController* game = Game();
    ASSERT_NE(game, nullptr) << name;
    // The earlier ad is watched before the counter is read below, so it does not enter the
    // difference checked at the end.
    if (earlierAd) WatchAnEarlierAd();
    const int counted = AdsOverTimeTracker::rewardedWatched;
    NextAd(end);
    // Picture 4 is locked by default, so the tap goes to the ad and not straight to the picture.
    game->PictureButton(4);
    EXPECT_TRUE(game->watchingAd()) << name;
    Step();
    // An ad that never started has nothing to finish.
    if (end != AdEnd::NotStarted) FinishAd();
    Step(3);
    // The interstitial completes after the failed unlock ad. If the game were still waiting, or
    // looked at the shared flag, picture 4 would open here.
    if (interstitialAfter) {
      NextAd(AdEnd::Completed);
      ASSERT_TRUE(Pipwick::AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END)) << name;
      FinishAd();
      ASSERT_TRUE(Pipwick::AdServices::ad_completed) << name;
      Step(3);
    }
    EXPECT_FALSE(game->watchingAd()) << name << ": nothing stays pending";
    EXPECT_EQ(game->IsLocked(4), !unlocked) << name;
    // The default of 1 stands for a lock that was never written, so a failed unlock must still
    // read 1.
    EXPECT_EQ(SavedData::GetInt("PictureLocks4", 1), unlocked ? 0 : 1) << name;
    EXPECT_EQ(game->isGamePlay, unlocked) << name;
    EXPECT_EQ(game->pictureIndex, unlocked ? 4 : -1) << name;
    EXPECT_EQ(AdsOverTimeTracker::rewardedWatched, counted + (unlocked ? 1 : 0)) << name;
  }
}

TEST_F(ColoringControllerTest, CoinsAreOnePerFullHalfMinuteUpToTen) {
  struct Case {
    float seconds;
    int coins;
  };
  // The cases sit on both sides of the limits: 29 s is short of one period, 95 s holds 3 full
  // ones, 600 s holds 20 and 1000 s holds 33, both cut to 10.
  for (auto [seconds, coins] : std::initializer_list<Case>{{29, 0}, {95, 3}, {600, 10}, {1000, 10}}) {
    FreshGame();
    ColoringController* game = Game();
    ASSERT_NE(game, nullptr);
    // The history is cleared so that a line logged by an earlier case can't satisfy this one; the
    // last two cases log the same amount.
    engine::Log::ClearHistory();
    game->gameTimer = seconds;
    game->SavePaintingCoins();
    // Reading with a default of −1 tells a key that was not written from one written as 0.
    EXPECT_EQ(SavedData::GetInt("CoinsFromPainting", -1), coins > 0 ? coins : -1) << seconds;
    EXPECT_TRUE(LogContains("Coins rewarded " + std::to_string(coins))) << seconds;
  }
}

TEST_F(ColoringControllerTest, DoneAndBackWriteNoPictureAndNoCoins) {
  for (const char* exit : {"Done", "Back"}) {
    FreshGame();
    ColoringController* game = Game();
    ASSERT_NE(game, nullptr);
    Open(game, 0);
    // 300 s would be worth 10 coins, so a missing coin entry comes from the way out and not from
    // too little painting.
    game->gameTimer = 300;
    game->InvokeAction(exit);
    StepUntilScene("Game");
    EXPECT_EQ(SavedData::GetInt("CoinsFromPainting", -1), -1) << exit;
    EXPECT_FALSE(engine::Files::Exists(engine::Files::PersistentDataPath() + "/Picture0.png")) << exit;
    EXPECT_FALSE(LogContains("Coins rewarded")) << exit;
  }
}

TEST_F(ColoringControllerTest, TheBucketFillsAWholeRegionAndClearMakesEveryRegionWhite) {
  ColoringController* game = Game();
  ASSERT_NE(game, nullptr);
  std::vector<ColoringPart*> parts = Open(game, 0);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(AllPixels(parts[0], {255, 255, 255, 255}));
  game->Bucket();
  game->drawColor = Color{1, 0, 0, 1};
  // The left region spans x from −1 to 0 and the right one from 0 to 1, so this point lies in the
  // left one and the next touch in the right one. The paintable area's collider is under both
  // points but has no ColoringPart, so Update passes over it.
  TouchWorld({-0.5f, 0.5f, 0});
  EXPECT_TRUE(AllPixels(parts[0], {255, 0, 0, 255}));
  EXPECT_TRUE(AllPixels(parts[1], {255, 255, 255, 255})) << "the other region is untouched";
  TouchWorld({0.5f, -0.5f, 0});
  EXPECT_TRUE(AllPixels(parts[1], {255, 0, 0, 255}));
  game->Clear();
  EXPECT_TRUE(AllPixels(parts[0], {255, 255, 255, 255}));
  EXPECT_TRUE(AllPixels(parts[1], {255, 255, 255, 255}));
}

TEST_F(ColoringControllerTest, StrokesLayStampsInTheToolsColourThatGoAfterATenthOfASecond) {
  struct Case {
    const char* tool;
    Color expected;
    const char* loop;
  };
  for (auto [tool, expected, loop] : std::initializer_list<Case>{{"Brush", Color{0, 0, 1, 1}, "DrawLoop"},
                                                                 {"Eraser", Color::white(), "EraseLoop"}}) {
    FreshGame();
    ColoringController* game = Game();
    ASSERT_NE(game, nullptr);
    Open(game, 0);
    game->InvokeAction(tool);
    game->drawColor = Color{0, 0, 1, 1};
    // With the texture size of 128 this gives the scale 0.5 expected below.
    game->drawSize = 64;
    engine::Camera* camera = engine::Camera::main();
    auto screen = [&](engine::Vector3 at) {
      engine::Vector3 s = camera->WorldToScreenPoint(at);
      return engine::Vector2{s.x, s.y};
    };
    // The press lays the first circle. The move that follows is exactly one unit down, and lays
    // the second circle and the rectangle.
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, screen({-0.5f, 0.5f, 0})});
    Step();
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, screen({-0.5f, -0.5f, 0})});
    Step();
    std::vector<engine::SpriteRenderer*> stamps = engine::FindObjectsOfType<engine::SpriteRenderer>();
    ASSERT_EQ(stamps.size(), 3u) << tool << ": two circles and the rectangle between them";
    for (auto* s : stamps) EXPECT_EQ(s->color, expected) << tool;
    // The stamps are in the order they were laid: a circle for the press, then for the move its
    // circle before its rectangle, which makes index 2 the rectangle.
    EXPECT_EQ(stamps[0]->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f)) << tool;
    engine::Vector3 rect = stamps[2]->transform()->localScale();
    EXPECT_NEAR(rect.x, 100.0f / 128, 1e-4) << tool << ": one unit long";
    EXPECT_FLOAT_EQ(rect.y, 0.5f) << tool;
    // The direction is (0, −1), whose angle is −90 degrees, read back as 270.
    EXPECT_NEAR(stamps[2]->transform()->localEulerAngles().z, 270, 1e-3) << tool << ": pointing down";
    // The loop sound plays inside the paintable area at pitch 1 + d ÷ 100, d being 100 × the unit moved.
    auto& loops = SoundController::instance()->loopingSounds;
    // `loops` is a reference to the controller's list, so the check after the finger lifts sees
    // its state at that time.
    ASSERT_EQ(loops.size(), 1u) << tool;
    EXPECT_EQ(loops[0].identifier, loop) << tool;
    ASSERT_TRUE(loops[0].src) << tool;
    EXPECT_NEAR(loops[0].src->pitch(), 2, 1e-3) << tool;
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, screen({-0.5f, -0.5f, 0})});
    // 0.125 s is just longer than the 0.1 s a stamp lives.
    StepSeconds(0.125);
    EXPECT_TRUE(loops.empty()) << tool << ": the loop stops with the stroke";
    EXPECT_TRUE(engine::FindObjectsOfType<engine::SpriteRenderer>().empty()) << tool;
  }
}

// A finger that drags the palette (the scene's scroll view along the bottom of the painting screen) lays
// only the dot of its press: no stamps while the palette scrolls. Once the drag ends a stroke paints again.
TEST_F(ColoringControllerTest, DraggingThePaletteLaysNoStamps) {
  ColoringController* game = Game();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->paletteScroll) << "the packaged scene's palette";
  Open(game, 0);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, {1090, 90}});
  Step();
  for (float x : {1000.0f, 900.0f, 800.0f}) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, {x, 90}});
    Step();
  }
  EXPECT_TRUE(game->paletteScrolling);
  // The press is handled before the scroll view reports a drag, so its circle is laid. It is still
  // there after the three moves because they take less than a stamp's lifetime.
  EXPECT_EQ(engine::FindObjectsOfType<engine::SpriteRenderer>().size(), 1u) << "the press's circle only";
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, {800, 90}});
  // The wait lets the press's circle go, so the count at the end starts from zero.
  StepSeconds(0.125);
  EXPECT_FALSE(game->paletteScrolling);
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, {960, 540}});
  Step();
  engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, {1000, 540}});
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<engine::SpriteRenderer>().size(), 3u) << "two circles and a rectangle";
}

TEST_F(ColoringControllerTest, PaletteEntriesTintTheirButtonsEntrySevenIsMarkedAndATapChoosesTheColour) {
  ColoringController* game = Game();
  ASSERT_NE(game, nullptr);
  auto* mark = engine::GameObject::Create("Mark");
  // The mark is set before the first step, because entry 7 moves it when it chooses itself during
  // that step.
  game->paletteMark = mark;
  const Color seven{0.5f, 0.25f, 0.125f, 1};
  const Color eight{0, 1, 0, 1};
  std::vector<ColoringPalette*> entries;
  for (int i : {7, 8}) {
    auto* go = engine::GameObject::Create("Entry" + std::to_string(i));
    go->transform()->SetPosition({static_cast<float>(i), -4, 0});
    go->AddComponent<engine::Button>();
    auto* entry = go->AddComponent<ColoringPalette>();
    entry->index = i;
    entry->color = i == 7 ? seven : eight;
    entries.push_back(entry);
  }
  Step();
  const engine::ColorBlock& tints = entries[0]->btn->colors;
  EXPECT_EQ(tints.normalColor, seven);
  EXPECT_EQ(tints.selectedColor, seven);
  // The tints are multiples of the entry's colour: highlighted 1.1 × 0.5 = 0.55, pressed 0.9 ×
  // 0.25 = 0.225, disabled 0.8 × 0.125 = 0.1. Alpha is scaled too and not limited to 1, hence 1.1.
  EXPECT_FLOAT_EQ(tints.highlightedColor.r, 0.55f);
  EXPECT_FLOAT_EQ(tints.highlightedColor.a, 1.1f);
  EXPECT_FLOAT_EQ(tints.pressedColor.g, 0.225f);
  EXPECT_FLOAT_EQ(tints.disabledColor.b, 0.1f);
  EXPECT_FLOAT_EQ(tints.colorMultiplier, 1);
  EXPECT_EQ(game->drawColor, seven) << "entry 7 is chosen at start";
  EXPECT_EQ(mark->transform()->position(), engine::Vector3(7, -4, 0));

  // Pressing the button goes through its click handler, so this also checks that the entry is
  // wired to the controller.
  entries[1]->btn->Press();
  EXPECT_EQ(game->drawColor, eight);
  EXPECT_EQ(mark->transform()->position(), engine::Vector3(8, -4, 0));
}

TEST_F(ColoringControllerTest, ThePictureSizeFitsItsShareOfTheCanvasWidthAndItsHeight) {
  ColoringController* game = Game();
  ASSERT_NE(game, nullptr);
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 500};
  auto* place = engine::GameObject::Create("Place");
  place->AddComponent<engine::RectTransform>()->sizeDelta = {500, 500};
  game->drawCanvas = canvas;
  game->PicturePlace = place;
  // The screen's proportion is read from the device, so the expected width case doesn't depend on
  // one fixed resolution.
  const float aspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  struct Case {
    engine::Vector2 size;
    float expected;
  };
  // The place is half as wide as the canvas, so the 0.5 of the half height and the share of 0.5
  // cancel out. For the second size the width would give just 1 × the proportion, well under 3.
  for (auto [size, expected] : std::initializer_list<Case>{
           {{4, 1}, 4 * aspect},  // the width decides: 4 × h ÷ w × 0.5 ÷ (500 ÷ 1000)
           {{1, 6}, 3},           // the height's half is more
       }) {
    game->CalculatePicturePos(size);
    EXPECT_FLOAT_EQ(game->gameCamera->orthographicSize, expected) << size.x << "x" << size.y;
  }
}

// The packaged picture 0 (512 × 384 pixels, its size child 5.12 × 3.84) in the packaged painting screen:
// the place for it is 1620 of the 1920 pixels wide, its pivot 110 pixels right of the screen's centre. The
// height's half (1.92) beats 5.12 × 1080 ÷ 1920 × 0.5 ÷ (1620 ÷ 1920) = 1.71, so the picture moves to
// 110 × 2 × 1.92 ÷ 1080 = 0.3911 right of the camera; the view then takes the picture's own size, 2.6, and
// the save camera frames the picture.
TEST_F(ColoringControllerTest, ThePackagedPictureGoesUnderItsPlaceAndTheViewTakesItsSize) {
  // The scene is loaded without Game(), which would replace the packaged pictures and the camera.
  auto* game = LoadGame<ColoringController>(GamesList::Drawing);
  ASSERT_NE(game, nullptr);
  game->OpenPicture(0);
  ASSERT_NE(game->openPicture(), nullptr);
  engine::Vector3 at = game->openPicture()->transform()->position();
  EXPECT_NEAR(at.x, 110 * 2 * 1.92f / 1080, 1e-4);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.z, 0);
  EXPECT_FLOAT_EQ(game->gameCamera->orthographicSize, 2.6f);
  // The save camera frames the whole picture (its paintable area's region) from 20 units back.
  ASSERT_TRUE(game->save);
  EXPECT_EQ(game->save->imageWidth, 512);
  EXPECT_EQ(game->save->imageHeight, 384);
  engine::Vector3 cam = game->save->transform()->position();
  EXPECT_NEAR(cam.x, at.x, 1e-5);
  EXPECT_EQ(cam.y, 0);
  EXPECT_EQ(cam.z, -20);
  // Half of 384 pixels at 100 pixels to a unit is 1.92. This is the save camera's own size and is
  // independent of the 2.6 of the game's view.
  EXPECT_FLOAT_EQ(game->save->cam->orthographicSize, 1.92f);
  EXPECT_TRUE(game->uiGame->activeSelf());
  EXPECT_FALSE(game->uiSelection->activeSelf());
}

// Every paintable region of every packaged picture lies in its regions' container, so `Clear` whitens them
// all, the full-size paper behind the others included.
TEST_F(ColoringControllerTest, ClearWhitensEveryRegionOfEachPackagedPicture) {
  for (int index = 0; index < 6; ++index) {
    FreshGame();
    auto* game = LoadGame<ColoringController>(GamesList::Drawing);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pictureCount, 6);
    game->OpenPicture(index);
    ASSERT_NE(game->openPicture(), nullptr) << index;
    Step();
    std::vector<ColoringPart*> parts = game->openPicture()->GetComponentsInChildren<ColoringPart>();
    ASSERT_GE(parts.size(), 5u) << index << ": the paper and at least three more regions";
    for (auto* part : parts) {
      ASSERT_TRUE(part->rt) << index << " " << part->gameObject()->name();
      // Each region is painted red first, since untouched regions start white and would pass
      // without Clear doing anything.
      part->Fill(Color{1, 0, 0, 1});
    }
    game->Clear();
    for (auto* part : parts)
      EXPECT_TRUE(AllPixels(part, {255, 255, 255, 255})) << index << " " << part->gameObject()->name();
  }
}

TEST_F(ColoringControllerTest, BackSelectionPaysTheCoinsWritesTheQuarterSizePictureAndGoesHome) {
  ColoringController* game = Game();
  ASSERT_NE(game, nullptr);
  // A save camera made here takes the place of the packaged one, so its image name and size are
  // known to the test.
  auto* cam = engine::GameObject::Create("SaveCamera");
  cam->AddComponent<engine::Camera>();
  game->save = cam->AddComponent<ColoringSave>();
  game->save->imageName = "Picture";
  std::vector<ColoringPart*> parts = Open(game, 0);
  ASSERT_EQ(parts.size(), 2u);
  // OpenPicture ran before the regions had textures, so it could not size the save camera. The
  // region and its 100 × 200 pixels are therefore given by hand after Open.
  game->save->drawCanvas = parts[0];
  game->save->SetCameraSize(100, 200);
  // 65 s holds two full periods of 30 s, hence 2 coins.
  game->gameTimer = 65;
  game->BackSelection();
  EXPECT_TRUE(LogContains("Coins rewarded 2"));
  EXPECT_EQ(SavedData::GetInt("CoinsFromPainting", -1), 2);
  EXPECT_EQ(World::newPainting, 0);
  // The picture is not written within the call to BackSelection, so some frames are run before the
  // log and the file are checked.
  StepSeconds(0.125);
  EXPECT_TRUE(LogContains("Saved image Picture"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(engine::Files::ReadBytes(engine::Files::PersistentDataPath() + "/Picture0.png", bytes));
  engine::Texture2D file(1, 1);
  ASSERT_TRUE(file.LoadImage(bytes));
  // A quarter of 100 × 200 pixels is 25 × 50, and pixel (12, 25) is at its middle.
  EXPECT_EQ(file.width(), 25);
  EXPECT_EQ(file.height(), 50);
  EXPECT_EQ(file.GetPixel(12, 25), (Color32{255, 255, 255, 255})) << "the white region";
  EXPECT_TRUE(StepUntilScene("Game"));
}

TEST_F(ColoringControllerTest, TheBackgroundCoversTheViewKeepingItsPicturesProportionWhenWider) {
  ColoringController* game = Game();
  ASSERT_NE(game, nullptr);
  engine::Camera* view = engine::Camera::main();
  view->orthographicSize = 5;
  // An orthographic size of 5 is half the height, so the view is 10 high and, at a proportion of
  // 2, 20 wide.
  view->SetAspect(2);  // the view is 20 × 10 units
  auto* bg = engine::GameObject::Create("Background")->AddComponent<ColoringBackground>();
  bg->gameCam = view;
  struct Case {
    int width, height;
    float expectedX;
  };
  for (auto [width, height, expectedX] : std::initializer_list<Case>{
           {2, 1, 20},    // 20 × 2 ÷ 100 = 0.4 is raised to the view's width
           {300, 1, 60},  // 20 × 300 ÷ 100
       }) {
    // The texture is exchanged on the same background, so the step also shows that the scale
    // follows a new picture. In both cases the height stays that of the view, 10.
    bg->tex = std::make_shared<engine::Texture2D>(width, height);
    Step();
    EXPECT_EQ(bg->transform()->localScale(), engine::Vector3(expectedX, 10, 1)) << width;
  }
}

}  // namespace
