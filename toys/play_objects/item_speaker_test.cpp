/*
 * Sends a hundred taps to a speaker built from inline content and checks which of them press the
 * button and which change the music. SetUp starts the main soundtrack and binds the speaker's
 * onClick to a counter component; Tap plays one finger from landing to lifting, and the test
 * compares its result with the counter, the sound history and the music source.
 */
#include "toys/play_objects/item_speaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/ui/ui_action.h"
#include "shell/audio/music_controller.h"
#include "shell/effects/ui_animated_button.h"
#include "toys/testing/toy_fixture.h"

namespace {

/// Counts the speaker's `onClick`.
class ClickCounter : public engine::Component, public engine::IUIActionTarget {
 public:
  int clicks = 0;
  bool InvokeAction(const std::string& method) override {
    // Refuses other method names, so a binding that names a different method leaves the count at
    // 0.
    if (method != "Count") return false;
    ++clicks;
    return true;
  }
};

class ItemSpeakerTest : public toys::testing::ToyFixture {
 protected:
  void RegisterComponents() override {
    ToyFixture::RegisterComponents();
    // The inline content names this type by string, so it must be registered before that content
    // is instantiated.
    engine::ComponentRegistry::Register<ClickCounter>("ClickCounter");
  }

  void SetUp() override {
    ToyFixture::SetUp();
    engine::Content::Instantiate(engine::Prefab::Load("MusicController"));
    music = MusicController::instance();
    // A tap is no press while the music source has looping off, so the looping soundtrack is
    // started before the first tap.
    music->PlayMainSoundtrack();
    engine::GameObject* go = Instantiate(R"({"objects": [
      {"id": "speaker", "name": "Speaker", "components": [{"type": "UIAnimatedButton", "useAnimatedButtonEventTrigger": false},
        {"type": "ItemSpeaker", "btn": {"ref": "speaker"}, "onClick": [{"target": {"ref": "counter"}, "method": "Count"}]}],
       "children": [{"id": "counter", "name": "Counter", "components": [{"type": "ClickCounter"}]}]}]})",
                                         "Speaker");
    speaker = go->GetComponent<ItemSpeaker>();
    counter = engine::GameObject::Find("Counter")->GetComponent<ClickCounter>();
    Step();
    // Drops whatever sounded during set-up, so Clicks() counts from 0.
    engine::Audio::ClearHistory();
  }

  /// One tap: the finger lands, the speaker takes it, the finger lifts a frame later.
  bool Tap() {
    auto record = std::make_shared<PipTouch>(0.0f, 0.0f, camera);
    speaker->OnTouch(record);
    // Read before the lift, because the speaker's Update clears the flag in the frame that sees
    // Ended.
    bool pressed = speaker->btn->clicked;
    Step();
    record->touch.phase = engine::TouchPhase::Ended;
    Step();
    EXPECT_FALSE(speaker->btn->clicked) << "released with the finger";
    return pressed;
  }

  static size_t Clicks() { return toys::testing::ToyFixture::HeardSounds("ButtonClick").size(); }

  MusicController* music = nullptr;
  ItemSpeaker* speaker = nullptr;
  ClickCounter* counter = nullptr;
};

// Taps 1 to 9 press the button; the 10th starts the first special clip and is no press, nor is any tap while
// that clip sounds; once the music loops again taps press again, until the 100th starts the second clip.
TEST_F(ItemSpeakerTest, TheTenthAndHundredthTapsSwitchTheMusicAndTapsDuringThemDoNotPress) {
  for (int tap = 1; tap <= 9; ++tap) EXPECT_TRUE(Tap()) << tap;
  EXPECT_EQ(counter->clicks, 9);
  EXPECT_EQ(Clicks(), 9u);

  EXPECT_FALSE(Tap()) << "the 10th";
  EXPECT_EQ(music->sourceMusic->clip().name(), "Stinger_Basketball_01");
  EXPECT_FALSE(music->sourceMusic->loop());
  for (int tap = 11; tap <= 15; ++tap) EXPECT_FALSE(Tap()) << tap << ", during the special clip";
  EXPECT_EQ(counter->clicks, 9);
  EXPECT_EQ(Clicks(), 9u);

  // Taps 16 to 99 can press only once looping music is back; the wait gives up after 640 frames.
  ASSERT_TRUE(StepUntil([&] { return music->sourceMusic->loop(); }, 64 * 10));
  for (int tap = 16; tap <= 99; ++tap) EXPECT_TRUE(Tap()) << tap;
  // Taps 16 to 99 are 84 presses, which with the first 9 make 93.
  EXPECT_EQ(counter->clicks, 9 + 84);
  EXPECT_FALSE(Tap()) << "the 100th";
  EXPECT_EQ(music->sourceMusic->clip().name(), "Stinger_Basketball_02");
  EXPECT_EQ(counter->clicks, 93);
  EXPECT_EQ(Clicks(), 93u);
  EXPECT_EQ(speaker->touchCount, 100);
}

}  // namespace
