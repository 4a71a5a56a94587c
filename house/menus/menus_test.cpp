#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_action.h"
#include "foundation/saved_data.h"
#include "house/menus/game_list_game.h"
#include "house/menus/games_manager.h"
#include "house/menus/new_item_notification.h"
#include "house/testing/house_fixture.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"
#include "shell/effects/lerp_scale.h"
#include "shell/effects/ui_animated_button.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;

// The operations the games-list entries' buttons are bound to, recorded by name.
class StandInLauncher : public engine::Component, public engine::IUIActionTarget {
 public:
  static inline std::vector<std::string> calls;
  bool InvokeAction(const std::string& method) override {
    calls.push_back(method);
    return true;
  }
};

// One games-list entry, bound to the launcher's `method` (none when empty).
std::string Entry(const std::string& id, const std::string& method) {
  std::string binding = method.empty() ? "" : R"(, "buttonFunction": [{"target": {"ref": "launcher"}, "method": ")" + method + R"("}])";
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"},
      {"type": "UI.Button"}, {"type": "UIAnimatedButton"},
      {"type": "GameListGame", "mainButton": {"ref": ")" + id + R"("}, "animatedButton": {"ref": ")" + id + R"("},
       "gameImage": {"ref": ")" + id + R"("}, "eggImage": {"ref": ")" + id + R"(Egg"}, "gameLock": {"ref": ")" + id + R"(Lock"})" +
         binding + R"(}],
     "children": [{"id": ")" + id + R"(Egg", "name": "Egg", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"}]},
                  {"id": ")" + id + R"(Lock", "name": "Lock"}]})";
}

// The house with the games button (its badge "GamesBadge") and a list of three entries: Jumper guarded by
// the cat, Drawing by the bunny, Basketball by the cat again; the Basketball entry names no game to start.
std::string House() {
  return R"({"objects": [
  {"template": "AnimalManager"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "World", "components": [{"type": "World", "gameCamera": {"ref": "cam"}, "camMovement": {"ref": "cam"},
     "gameParent": {"ref": "parent"}, "templateAnimalBaby": {"template": "AnimalBaby"}, "templateAnimal": {"template": "Animal"}}],
   "children": [{"id": "parent", "name": "GameParent"}]},
  {"id": "launcher", "name": "Launcher", "components": [{"type": "StandInLauncher"}]},
  {"name": "Interface", "components": [{"type": "CanvasReferences", "uiGamesList": {"ref": "gamesList"}, "gamesManager": {"ref": "gamesButton"}}]},
  {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}], "children": [
    {"id": "gamesButton", "name": "GamesButton", "components": [{"type": "UI.RectTransform"}, {"type": "GamesManager", "gamesNotification": {"ref": "badge"},
       "lockData": [
         {"game": "Jumper", "lockItem": "cat", "displayObject": {"ref": "jumper"}, "displaySprite": "game_Jumper", "displayEggSprite": "cat"},
         {"game": "Drawing", "lockItem": "bunny", "displayObject": {"ref": "drawing"}, "displaySprite": "game_Drawing", "displayEggSprite": "bunny"},
         {"game": "Basketball", "lockItem": "cat", "displayObject": {"ref": "basketball"}, "displaySprite": "game_Basketball", "displayEggSprite": "cat"}]}],
     "children": [{"id": "badge", "name": "GamesBadge", "components": [{"type": "UI.RectTransform"},
        {"type": "NewItemNotification", "placeholder": {"ref": "badgePicture"}, "lerpScale": {"ref": "badgePicture"}}],
       "children": [{"id": "badgePicture", "name": "Picture", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"},
          {"type": "LerpScale"}]}]}]},
    {"id": "gamesList", "name": "GamesList", "active": false, "children": [)" +
         Entry("jumper", "PlayJumperV2") + "," + Entry("drawing", "PlayDrawing") + "," + Entry("basketball", "") + R"(]}]}]})";
}

class MenusTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    engine::ComponentRegistry::Register<StandInLauncher>("StandInLauncher");
  }
  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
    SavedData::SetInt("GamesUnlocked", 1);  // the games button shows
    StandInLauncher::calls.clear();
  }
  void Launch() {
    LoadScene(House(), "Game");
    engine::Camera::main()->SetAspect(1.6f);
    Step();
  }
  static GamesManager* Games() { return GameObject::Find("GamesButton")->GetComponent<GamesManager>(); }
  static NewItemNotification* Badge() { return GameObject::Find("GamesBadge")->GetComponent<NewItemNotification>(); }
  static GameListGame* EntryOf(const char* name) { return GameObject::Find(name)->GetComponent<GameListGame>(); }
};

// A badge picture is fitted into 100 x 100 with its aspect kept, each side rounded down; a picture the
// sprite table does not know keeps the placeholder's size and is one warning.
TEST_F(MenusTest, ABadgePictureIsFittedIntoItsBox) {
  Launch();
  NewItemNotification* badge = Badge();
  auto* rect = badge->placeholder->GetComponent<engine::RectTransform>();
  struct Case {
    const char* picture;
    float width, height;
  };
  for (auto c : std::initializer_list<Case>{{"game_Jumper", 100, 50}, {"bunny", 80, 100}, {"bubble_icon_Love", 100, 100}}) {
    badge->sprite = c.picture;
    badge->SetImage();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, c.width) << c.picture;
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, c.height) << c.picture;
  }
  engine::Log::ClearHistory();
  badge->sprite = "no_such_picture";
  badge->SetImage();
  EXPECT_EQ(badge->placeholder->sprite, "no_such_picture");
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 100);
  int warnings = 0;
  for (const auto& line : engine::Log::History()) warnings += line.text.find("no_such_picture") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// Shown, a badge grows from 0 to 1.2 and then pulses; hidden, it shrinks to 0 and may be shown again.
TEST_F(MenusTest, ABadgeGrowsInPulsesAndShrinksAway) {
  Launch();
  NewItemNotification* badge = Badge();
  auto* pulse = badge->lerpScale.get();
  badge->Show(NotificationType::NewGame, "game_Drawing");
  EXPECT_EQ(badge->state, NotificationState::Enabled);
  EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 0);
  StepSeconds(0.25);
  float growing = badge->transform()->localScale().x;
  EXPECT_GT(growing, 0.5f);
  EXPECT_EQ(pulse->lerpState, LerpState::Neutral);
  StepSeconds(2);
  EXPECT_EQ(pulse->lerpState, LerpState::Lerp);
  EXPECT_GE(badge->scale, 1.19f);
  badge->Hide();
  EXPECT_EQ(pulse->lerpState, LerpState::Neutral);
  EXPECT_EQ(badge->sprite, "");
  StepSeconds(2);
  EXPECT_EQ(badge->state, NotificationState::CanBeEnabled);
  EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 0);
}

// The games badge names the first game never played whose guarding pet is an adult: with the cat grown
// and Jumper played, Basketball (the bunny's Drawing waits for its guard); a young cat announces nothing.
TEST_F(MenusTest, TheGamesBadgeWaitsForTheGuardingPet) {
  struct Case {
    int catStage;
    bool jumperPlayed;
    const char* announced;  // "" for a hidden badge
  };
  for (auto c : std::initializer_list<Case>{{3, false, "game_Jumper"}, {3, true, "game_Basketball"}, {2, false, ""}}) {
    SavedData::Clear();
    SavedData::SetInt("GamesUnlocked", 1);
    SavedData::SetInt("cat", c.catStage);
    if (c.jumperPlayed) SavedData::SetInt("Jumper_isPlayed", 1);
    Launch();
    Games()->TryShowNotification();
    if (*c.announced) {
      EXPECT_EQ(Badge()->state, NotificationState::Enabled) << c.catStage << c.jumperPlayed;
      EXPECT_EQ(Badge()->sprite, c.announced) << c.catStage << c.jumperPlayed;
    } else {
      EXPECT_EQ(Badge()->state, NotificationState::Disabled) << c.catStage << c.jumperPlayed;
    }
  }
}

// Every entry shows its egg from the first frame; opening the list (the games button) enables each one (no lock, press
// scale 0.75, its click starts its own game) and saves "notif_" per entry picture; a played game stands
// still while the others pulse; an entry that names no game is one warning and the rest work.
TEST_F(MenusTest, OpeningTheListEnablesEveryEntry) {
  SavedData::SetInt("Drawing_isPlayed", 1);
  Launch();
  engine::Log::ClearHistory();
  CanvasReferences::Instance()->GamesOpen();
  EXPECT_EQ(EntryOf("drawing")->eggImage->sprite, "bunny");
  int warnings = 0;
  for (const auto& line : engine::Log::History()) warnings += line.text.find("names no game") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  for (const char* picture : {"game_Jumper", "game_Drawing", "game_Basketball"})
    EXPECT_EQ(SavedData::GetInt(std::string("notif_") + picture, 0), 1) << picture;
  for (const char* name : {"jumper", "drawing", "basketball"}) {
    GameListGame* entry = EntryOf(name);
    EXPECT_TRUE(entry->activeGame) << name;
    EXPECT_FALSE(entry->gameLock->activeSelf()) << name;
    EXPECT_FLOAT_EQ(entry->animatedButton->clickScale, 0.75f) << name;
  }
  EXPECT_TRUE(Games()->lockData[1].isPlayed);
  EntryOf("jumper")->mainButton->Press();
  EntryOf("drawing")->mainButton->Press();
  EntryOf("basketball")->mainButton->Press();
  EXPECT_EQ(StandInLauncher::calls, (std::vector<std::string>{"PlayJumperV2", "PlayDrawing"}));

  // The pulse eases in-back from 1 to 0.8 over 1 s: half way it has swung out past 1 (1 + 0.2 x 0.0877).
  StepSeconds(0.5);
  EXPECT_NEAR(EntryOf("jumper")->transform()->localScale().x, 1.01754f, 1e-4f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(EntryOf("jumper")->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(EntryOf("drawing")->transform()->localScale().x, 1) << "played: no pulse";
  EXPECT_TRUE(engine::Tweens::IsTweening(EntryOf("jumper")->gameObject()));
  EXPECT_FALSE(engine::Tweens::IsTweening(EntryOf("drawing")->gameObject()));
  // A second opening after Jumper was played stops its pulse.
  SavedData::SetInt("Jumper_isPlayed", 1);
  Games()->ActivateGameList();
  EXPECT_FLOAT_EQ(EntryOf("jumper")->transform()->localScale().x, 1);
  EXPECT_FALSE(engine::Tweens::IsTweening(EntryOf("jumper")->gameObject()));
}

// The games badge steps aside while the list is open and comes back when it closes.
TEST_F(MenusTest, TheGamesBadgeStepsAsideWhileTheListIsOpen) {
  SavedData::SetInt("cat", 3);
  Launch();
  EXPECT_EQ(Badge()->state, NotificationState::Enabled) << "the grown cat announced Jumper";
  EXPECT_EQ(Badge()->sprite, "game_Jumper");
  CanvasReferences::Instance()->GamesOpen();
  EXPECT_TRUE(GameObject::Find("GamesList") != nullptr);
  EXPECT_EQ(Badge()->state, NotificationState::Disabled);
  CanvasReferences::Instance()->GamesClose();
  EXPECT_EQ(GameObject::Find("GamesList"), nullptr);
  EXPECT_EQ(Badge()->state, NotificationState::Enabled);
  EXPECT_EQ(Badge()->sprite, "game_Jumper");
}

}  // namespace
