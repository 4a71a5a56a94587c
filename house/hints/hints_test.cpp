#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animator.h"
#include "engine/camera/camera.h"
#include "foundation/saved_data.h"
#include "house/hints/hint.h"
#include "house/hints/hint_manager.h"
#include "house/hints/popup_hanger_hint.h"
#include "house/testing/house_fixture.h"

namespace {

using engine::GameObject;
using Pipwick::SavedData;
using State = PopupBase::PopupState;

// An object at x with a hint of `type` below it, playing the clip "Attention" on its own animator.
std::string Pointed(const std::string& name, float x, const std::string& type) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0], "children": [
    {"id": ")" + name + R"(Hint", "name": ")" + name + R"(Hint", "components": [
      {"type": "Animator", "clips": [{"name": "Attention", "length": 1}]},
      {"type": "Hint", "animator": {"ref": ")" + name + R"(Hint"}, "animationClip": "Attention", "state": "Enable",
       "hintType": ")" + type + R"("}]}]})";
}

class HintsTest : public house::testing::HouseFixture {
 protected:
  static constexpr double DT = FRAME;

  void SetUp() override {
    HouseFixture::SetUp();
    SavedData::Init();
  }
  // The manager, a camera whose view spans x −8 to 8, and the objects given.
  void Launch(const std::string& objects) {
    LoadScene(R"({"objects": [{"name": "Hints", "components": [{"type": "HintManager"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
      )" + objects + "]}",
              "Game");
    engine::Camera::main()->SetAspect(1.6f);
  }
  static Hint* HintOf(const std::string& name) { return GameObject::Find(name + "Hint")->GetComponent<Hint>(); }
  static int Plays(const std::string& name) { return GameObject::Find(name + "Hint")->GetComponent<engine::Animator>()->playCount(); }
  static HintManager* Manager() { return HintManager::instance(); }
};

// Each cycle's interval is the base plus a whole number from −2 to 1, every one of them drawn.
TEST_F(HintsTest, IntervalsAreTheBaseMinusTwoToPlusOne) {
  Launch(Pointed("Egg", 0, "HintTapEgg"));
  std::set<float> seen;
  for (int i = 0; i < 400; ++i) seen.insert(HintOf("Egg")->DrawInterval(10));
  EXPECT_EQ(seen, (std::set<float>{8, 9, 10, 11}));
}

// The first play comes after the 5 s quiet time and one interval (the frame that ends the quiet time
// counts for both), on the hint's animator.
TEST_F(HintsTest, TheFirstPlayComesAfterTheQuietTimeAndOneInterval) {
  Launch(Pointed("Egg", 0, "HintTapEgg"));
  Step();
  Hint* hint = HintOf("Egg");
  int interval = static_cast<int>(hint->finalRepeatInterval);
  int due = 319 + 64 * interval;  // frame of the first play, counting the first frame as 1
  Step(due - 2);
  EXPECT_EQ(Plays("Egg"), 0);
  Step();
  EXPECT_EQ(Plays("Egg"), 1);
  auto* animator = GameObject::Find("EggHint")->GetComponent<engine::Animator>();
  EXPECT_EQ(animator->currentClipName(), "Attention");
  EXPECT_DOUBLE_EQ(animator->playingSince(), due * DT);
  EXPECT_EQ(Manager()->state, HintManState::Show);
}

// Two egg hints due in the same frame: the first plays, and its play restarts the other's interval; a
// play blocks every other hint for 4 s.
TEST_F(HintsTest, OnePlayAtATime) {
  Launch(Pointed("Egg1", -2, "HintTapEgg") + "," + Pointed("Egg2", 2, "HintTapEgg") + "," + Pointed("Gift", 0, "HintTapGift"));
  Step();
  for (const char* name : {"Egg1", "Egg2"}) {
    HintOf(name)->waitTimer = 5;
    HintOf(name)->finalRepeatInterval = 8;
    HintOf(name)->repeatIntervalTimer = 8 - DT;
  }
  Step();
  EXPECT_EQ(Plays("Egg1"), 1);
  EXPECT_EQ(Plays("Egg2"), 0);
  EXPECT_FLOAT_EQ(HintOf("Egg2")->repeatIntervalTimer, DT);
  EXPECT_FLOAT_EQ(HintOf("Egg1")->repeatIntervalTimer, 0);

  Step(255);
  EXPECT_FALSE(HintManager::CanShowHint(HintOf("Gift")));
  Step();
  EXPECT_TRUE(HintManager::CanShowHint(HintOf("Gift")));
}

// A hint whose object is out of view never plays but keeps restarting its interval; a `HintOther` hint
// never registers nor plays; a destroyed hint leaves its list and its object.
TEST_F(HintsTest, OutOfViewOtherAndDestroyedHintsNeverPlay) {
  Launch(Pointed("Far", 20, "HintTapEgg") + "," + Pointed("Other", 0, "HintOther") + "," + Pointed("Gift", 1, "HintTapGift"));
  StepSeconds(60);
  EXPECT_EQ(Plays("Far"), 0);
  EXPECT_EQ(Plays("Other"), 0);
  EXPECT_LT(HintOf("Far")->repeatIntervalTimer, HintOf("Far")->finalRepeatInterval);
  ASSERT_EQ(Manager()->eggHints.size(), 1u);
  EXPECT_EQ(Manager()->eggHints[0].get(), HintOf("Far"));
  ASSERT_EQ(Manager()->giftHints.size(), 1u);
  EXPECT_GT(Plays("Gift"), 0);

  HintOf("Gift")->DestroyHint();
  EXPECT_TRUE(Manager()->giftHints.empty());
  Step();
  EXPECT_EQ(GameObject::Find("GiftHint")->GetComponent<Hint>(), nullptr);
  EXPECT_NE(GameObject::Find("GiftHint")->GetComponent<engine::Animator>(), nullptr);
}

// The clothes-rack hint cycles 10 s shown and 10 s resting while the hanger was never used; once
// "hats_hanger_used" is 1 it ends its cycle hidden, and a tap leaves it so.
TEST_F(HintsTest, TheHangerHintCyclesUntilTheHangerIsUsed) {
  Launch(R"({"id": "rack", "name": "RackHint", "components": [{"type": "PopupHangerHint", "popupTransform": {"ref": "bubble"}}],
             "children": [{"id": "bubble", "name": "Bubble"}]})");
  auto* hint = GameObject::Find("RackHint")->GetComponent<PopupHangerHint>();
  engine::Transform* bubble = GameObject::Find("Bubble")->transform();
  // Counts the frames until the state changes from `from`.
  auto FramesIn = [&](State from) {
    int frames = 0;
    while (hint->state == from && frames < 10000) {
      Step();
      ++frames;
    }
    return frames;
  };
  Step();
  EXPECT_EQ(hint->state, State::BeginShow);
  FramesIn(State::BeginShow);
  ASSERT_EQ(hint->state, State::Active);
  EXPECT_FLOAT_EQ(bubble->localScale().x, 1);
  EXPECT_EQ(FramesIn(State::Active), 640);
  ASSERT_EQ(hint->state, State::BeginHide);
  FramesIn(State::BeginHide);
  ASSERT_EQ(hint->state, State::CoolDown);
  EXPECT_FLOAT_EQ(bubble->localScale().x, 0);
  EXPECT_EQ(FramesIn(State::CoolDown), 640);
  EXPECT_EQ(hint->state, State::BeginShow);

  SavedData::SetInt("hats_hanger_used", 1);
  FramesIn(State::BeginShow);
  FramesIn(State::Active);
  FramesIn(State::BeginHide);
  FramesIn(State::CoolDown);
  EXPECT_EQ(hint->state, State::Inactive);
  hint->OnTouch(nullptr);
  Step();
  EXPECT_EQ(hint->state, State::Inactive);
  EXPECT_FLOAT_EQ(bubble->localScale().x, 0);
}

}  // namespace
