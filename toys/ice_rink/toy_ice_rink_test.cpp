/*
 * Checks the rink's figure, shouts, replacement of a skater and clean-up by stepping frames of
 * 1/64 s and comparing positions, sounds and states with values worked out by hand. Most tests use
 * a small rink built from inline content in `SetUp`, and one loads the packaged prefab. `Skate`
 * brings a pet to the moment of landing, so that frame counts after it are frames of skating. The
 * lap count is set by the tests in place of the random draw.
 */
#include "toys/ice_rink/toy_ice_rink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

// The rink's x is also where its sounds are expected, while the pet lands at `LANDING_X`.
constexpr float RINK_X = 2;
// Centre of the weave: with the default amplitude of 1.5 a skater's depth runs from 0.5 to 3.5.
constexpr float RINK_DEPTH = 2;
constexpr float LANDING_X = 0.75f;  // the spot's x (0.25) + the mean of the offsets (−1, +2)
// One second of jumping at 64 frames a second.
constexpr int JUMP_FRAMES = 64;

// Gives each test a fresh rink with its skating spot, contact body and hover area, and helpers for
// the skate and the expected glide.
class ToyIceRinkTest : public toys::testing::ToyFixture {
 protected:
  void SetUp() override {
    ToyFixture::SetUp();
    float y = World::FloorY(RINK_DEPTH);
    // Child positions are relative to the rink: the spot's -1.75 on x gives 2 - 1.75 = 0.25 in the
    // world, and its depth 0 puts the weave's centre at the rink's own depth. The rink stands at
    // height 0, so the spot's y is the floor height itself.
    engine::GameObject* go = Instantiate(R"({"objects": [{"id": "rink", "name": "Rink", "tag": "Toy",
      "position": [)" + std::to_string(RINK_X) + ", 0, " + std::to_string(RINK_DEPTH) + R"(],
      "components": [{"type": "FakeToy", "useHoverFeedback": false},
        {"type": "ToyIceRink", "toyBase": {"ref": "rink"}, "hoverFeedback": {"ref": "hover"}, "collisionDetector": {"ref": "body"},
         "jumpInPosition": {"ref": "spot"}, "swimPosLeftOffset": -1, "swimPosRightOffset": 2}],
      "children": [
        {"id": "spot", "name": "Spot", "position": [-1.75, )" + std::to_string(y) + R"(, 0]},
        {"id": "body", "name": "Body", "components": [{"type": "BoxCollider", "size": [6, 1, 0.2], "center": [0, 0.5, 0]},
                                                     {"type": "CollisionDetector"}]},
        {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [6, 2]},
          {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "rink"}}]}]}]})",
                                         "Rink");
    rink = go->GetComponent<ToyIceRink>();
    // The content above names no clips, so short ones are set here; their names are what
    // `HeardSounds` filters by.
    rink->skatingSFX = {engine::AudioClip::Create("Skating", 0.25f)};
    rink->happyShoutSFX = {engine::AudioClip::Create("Shout", 0.25f)};
  }

  /// The pet dropped on the rink, landed and skating for `laps` laps.
  void Skate(AnimalBehaviour* pet, int laps) {
    // The drop makes the rink draw a random lap count, so the wanted count can only be set after
    // it. It takes effect in time because laps are counted from the landing on.
    Drop(pet, rink->toyBase.get());
    ASSERT_EQ(rink->skatingAnimal.get(), pet);
    rink->skatingLoopAmount = laps;
    Step(JUMP_FRAMES);
    ASSERT_TRUE(rink->isSkating);
  }

  // Expected x after `frames` frames of gliding to the right. At 80 frames, half of the 2.5 s, the
  // easing gives 0.5 and x is 0.75 + 1.75 = 2.5. The way back is read by passing the frames left
  // until the start.
  static float Glide(int frames) {
    return LANDING_X + 3.5f * engine::EaseValue(engine::Ease::InOutSine, frames / 64.0f / 2.5f);
  }

  ToyIceRink* rink = nullptr;
};

TEST_F(ToyIceRinkTest, ThePackagedRinkHearsItsRelayAndHasItsSounds) {
  // Cleared first so that the loop at the end sees only warnings raised by loading this prefab.
  engine::Log::ClearHistory();
  engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("ToyIceRink"), Vector3{-20, World::FloorY(1), 1});  // on the floor, as in the house
  ASSERT_NE(go, nullptr);
  auto* packaged = go->GetComponent<ToyIceRink>();
  ASSERT_NE(packaged, nullptr);
  EXPECT_EQ(packaged->collisionDetector->collisionDetectable.get(), packaged);
  EXPECT_TRUE(packaged->toyBase && packaged->hoverFeedback && packaged->jumpInPosition);
  EXPECT_EQ(packaged->skatingSFX.size(), 1u);
  EXPECT_EQ(packaged->happyShoutSFX.size(), 3u);
  Vector3 spot = packaged->LandingPoint();
  EXPECT_FLOAT_EQ(spot.y, World::FloorY(spot.z)) << "the skating spot lies on the ice of its depth";
  for (const auto& e : engine::Log::History())
    EXPECT_NE(e.type, engine::LogType::Warning) << e.text;
}

// Samples one skate on both ways of the glide, then pins its end to the exact frame and follows
// the pet back to the floor.
TEST_F(ToyIceRinkTest, ASkaterWeavesThreeLapsOfTwoAndAHalfSecondsGlidingRightAndBackFacingItsWay) {
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-4, 0, 0.8f});
  Skate(pet, 3);
  EXPECT_EQ(Playing(pet), "skateRight");
  ASSERT_TRUE(rink->skatingAS);
  EXPECT_TRUE(rink->skatingAS->loop());
  EXPECT_EQ(HeardSounds("Skating").size(), 1u);
  EXPECT_FLOAT_EQ(HeardSounds("Skating")[0].x, RINK_X);
  EXPECT_FALSE(pet->shadow->gameObject()->activeSelf());

  // Depth: the weave's centre + sin(2 pi t / 2.5) x 1.5, t the time in the lap; x: the glide's tween.
  EXPECT_FLOAT_EQ(rink->skatingTimer, 0);
  struct Sample {
    int frame;  // frames of skating
    const char* facing;
  };
  int at = 0;
  for (auto [frame, facing] : std::initializer_list<Sample>{
           {40, "skateRight"}, {80, "skateRight"}, {120, "skateRight"}, {200, "skateLeft"}, {330, "skateRight"}}) {
    // `frame` counts from the start of the skate, so only the difference to the previous sample is
    // stepped.
    Step(frame - at);
    at = frame;
    Vector3 p = pet->transform()->position();
    float timer = std::fmod(frame / 64.0f, 2.5f);
    EXPECT_NEAR(p.z, RINK_DEPTH + std::sin(2 * engine::Mathf::PI * timer / 2.5f) * 1.5f, 1e-4) << frame;
    if (frame == 40) {
      EXPECT_NEAR(p.z, RINK_DEPTH + 1.5f, 1e-5) << "0.625 s: the weave's front";
    }
    if (frame == 120) {
      EXPECT_NEAR(p.z, RINK_DEPTH - 1.5f, 1e-5) << "1.875 s: the weave's back";
    }
    EXPECT_NEAR(p.y, World::FloorY(p.z), 1e-5) << frame << ": on the ice of its depth";
    // Folds the ping-pong onto the way right: frame 200 is 40 frames into the way back and matches
    // frame 120, and frame 330 is 10 frames into the second glide.
    int glide = frame <= 160 ? frame : frame <= 320 ? 320 - frame : frame - 320;
    EXPECT_NEAR(p.x, Glide(glide), 1e-3) << frame;
    EXPECT_EQ(Playing(pet), facing) << frame;
  }
  // Three laps are 480 frames, so at 479 the pet must still be skating and the single step after
  // it must end the skate.
  Step(479 - at);
  EXPECT_TRUE(rink->isSkating);
  EXPECT_TRUE(rink->skatingTweenX.IsActive());
  Step();
  EXPECT_FALSE(rink->isSkating) << "three laps end 7.5 s after the skate began";
  EXPECT_EQ(rink->skatingLoopCounter, 3);
  EXPECT_FALSE(engine::Tweens::IsTweening(pet->gameObject())) << "the glide is gone on that frame";
  EXPECT_FALSE(rink->skatingAS);
  EXPECT_TRUE(pet->shadow->gameObject()->activeSelf());
  EXPECT_TRUE(rink->jumpOutRoutine.IsRunning());

  // Drops the take-off sound from the history, leaving only what is heard from here to the
  // landing.
  engine::Audio::ClearHistory();
  Step(JUMP_FRAMES);
  Vector3 p = pet->transform()->position();
  EXPECT_FLOAT_EQ(p.x, -4);
  // The pet came from depth 0.8, nearer than 1.5 to the rink's depth, and is expected at 2 - 1.5 =
  // 0.5 instead of where it was taken.
  EXPECT_FLOAT_EQ(p.z, RINK_DEPTH - 1.5f) << "in front of the rink";
  EXPECT_FLOAT_EQ(p.y, World::FloorY(RINK_DEPTH - 1.5f));
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_EQ(pet->coolDownTimer->timerObject.get(), rink->gameObject());
  std::vector<Heard> heard = HeardSounds();
  ASSERT_EQ(heard.size(), 0u) << "no landing sound (the jump's own sound came with the take-off)";
}

// Checks exact shout times with a fixed wait, then only the bounds with a random one.
TEST_F(ToyIceRinkTest, TheSkaterShoutsEachTimeItsDrawnWaitRunsOut) {
  // A fixed wait gives exact times; the default range gives waits within it.
  rink->timeToHappyShoutRand = {3, 3};
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-4, 0, 0.8f});
  Skate(pet, 4);
  // Taken at the landing, since the wait counts down only while the pet skates.
  double began = engine::Time::time();
  StepUntil([&] { return !rink->isSkating; }, 1000);
  std::vector<Heard> shouts = HeardSounds("Shout");
  ASSERT_EQ(shouts.size(), 3u) << "at 3, 6 and 9 s of a 10 s skate";
  for (size_t i = 0; i < shouts.size(); ++i) {
    // Exact comparison works because 3 s is 192 frames of 1/64 s, a step that binary floating
    // point holds without rounding.
    EXPECT_DOUBLE_EQ(shouts[i].time - began, 3.0 * (i + 1)) << i;
    EXPECT_FLOAT_EQ(shouts[i].x, RINK_X);
  }

  // The rink refuses a new pet while one jumps off, so the first must be walking again before the
  // next drop.
  StepUntil([&] { return pet->State == AnimalState::Walking; }, 100);
  Step(16);
  engine::Audio::ClearHistory();
  rink->timeToHappyShoutRand = {2, 4};
  // A fixed seed makes the drawn waits the same on each run.
  engine::Random::InitState(5);
  AnimalBehaviour* other = SpawnPet(AnimalTypes::deer, {-6, 0, 0.8f});
  Skate(other, 4);
  began = engine::Time::time();
  StepUntil([&] { return !rink->isSkating; }, 1000);
  shouts = HeardSounds("Shout");
  // Four laps last about 10 s, and even the longest waits of 4 s fit in twice.
  ASSERT_GE(shouts.size(), 2u);
  double last = began;
  for (const Heard& s : shouts) {
    EXPECT_GE(s.time - last, 2) << "no sooner than 2 s";
    // A shout comes on the first frame at or after the end of its wait, so it may be up to one
    // frame late.
    EXPECT_LE(s.time - last, 4 + 1.0 / 64) << "no later than 4 s";
    last = s.time;
  }
}

// Follows two pets through one exchange: the first leaves mid-glide while the second jumps on, and
// a third is turned away.
TEST_F(ToyIceRinkTest, ADroppedPetReplacesTheSkaterMidGlideAndTheLapClockCarriesOver) {
  AnimalBehaviour* first = SpawnPet(AnimalTypes::cat, {-4, 0, 0.8f});
  AnimalBehaviour* second = SpawnPet(AnimalTypes::deer, {7, 0, 4.5f});
  AnimalBehaviour* third = SpawnPet(AnimalTypes::cow, {8, 0, 4.5f});
  Skate(first, 4);
  Step(100);
  float lapTime = rink->skatingTimer;
  EXPECT_FLOAT_EQ(lapTime, 100 / 64.0f);
  Vector3 from = first->transform()->position();
  Vector3 secondFrom = second->transform()->position();  // it has walked a little
  // Guards the last checks: only a pet taken at least 1.5 from the rink's depth is expected back
  // at its own depth.
  ASSERT_GE(std::fabs(secondFrom.z - RINK_DEPTH), 1.5f);

  Drop(second, rink->toyBase.get());
  EXPECT_EQ(rink->skatingAnimal.get(), second);
  EXPECT_FALSE(engine::Tweens::IsTweening(first->gameObject())) << "the glide stops at once";
  EXPECT_TRUE(rink->jumpOutRoutine.IsRunning());
  EXPECT_TRUE(rink->jumpInRoutine.IsRunning());
  Drop(third, rink->toyBase.get());
  EXPECT_EQ(rink->skatingAnimal.get(), second) << "no one else while pets jump";
  Step();
  EXPECT_NEAR(first->transform()->position().x, from.x + (-4 - from.x) * 2 / 64, 1e-4) << "it jumps from where it skated";
  // Finishes the second of jumping for both pets, one landing on the floor and the other on the
  // ice.
  Step(JUMP_FRAMES - 1);
  Vector3 p = first->transform()->position();
  EXPECT_FLOAT_EQ(p.x, -4);
  EXPECT_FLOAT_EQ(p.z, RINK_DEPTH - 1.5f) << "the first pet at its own return point";
  EXPECT_EQ(first->State, AnimalState::Walking);
  ASSERT_TRUE(rink->isSkating);
  // Only `AdvanceSkating` moves the clock, and it doesn't run while the pets jump.
  EXPECT_FLOAT_EQ(rink->skatingTimer, lapTime) << "the lap clock waits for the next skater";

  // Its first lap is what was left of the lap: 0.9375 s.
  rink->skatingLoopAmount = 1;
  int frames = 0;
  // The bound of 400 frames turns a skate that never ends into a failed count instead of a hang.
  while (rink->isSkating && frames < 400) {
    Step();
    ++frames;
  }
  // 2.5 s - 1.5625 s = 0.9375 s, which is 60 frames.
  EXPECT_EQ(frames, 60);
  Step(JUMP_FRAMES);
  p = second->transform()->position();
  EXPECT_FLOAT_EQ(p.x, secondFrom.x);
  EXPECT_FLOAT_EQ(p.z, secondFrom.z) << "the second pet, taken far from the rink, comes back where it was";
  EXPECT_EQ(second->State, AnimalState::Walking);
}

TEST_F(ToyIceRinkTest, ARinkThatGoesMidSkateTakesItsGlideAndItsLoopWithIt) {
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-4, 0, 0.8f});
  Skate(pet, 4);
  // The glide is created by the first skating frame, not by the landing, so a few frames must pass
  // before there is one to check.
  Step(10);
  ASSERT_TRUE(engine::Tweens::IsTweening(pet->gameObject()));
  ASSERT_TRUE(rink->skatingAS);
  engine::Destroy(rink->gameObject());
  Step();
  EXPECT_FALSE(engine::Tweens::IsTweening(pet->gameObject())) << "nothing moves the pet any more";
  std::vector<engine::PlayedSound> sounding = engine::Audio::Sounding();
  // Looks for the loop by its clip name, so other sounds still playing don't matter.
  EXPECT_TRUE(std::none_of(sounding.begin(), sounding.end(), [](const engine::PlayedSound& s) { return s.clip == "Skating"; }))
      << "the skating loop has stopped";
}

}  // namespace
