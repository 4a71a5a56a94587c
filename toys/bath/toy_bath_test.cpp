/*
 * Drives a bath built from JSON through real frames, physics steps and finger events, and checks
 * its timing, sounds, animations and bubbles. SetUp builds one bath at a fixed place and steps
 * once so that it has started; the tests then seat a cat, tap the tub or drag the sponge through
 * the helpers. Frame and step counts are compared exactly, so the expected numbers depend on the
 * frame length, the physics step and the durations set here. Taps handed straight to the bath skip
 * input routing, while sponge drags go through the input feed.
 */
#include "toys/bath/toy_bath.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input_feed.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/time.h"
#include "house/pets/mind_bubble.h"
#include "shell/input/touchable.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

// A power of two is exact in binary, so 2 s is exactly 128 frames with no rounding. It is also
// shorter than the 0.02 s physics step, so a frame holds one step at most.
constexpr double FRAME = 1.0 / 64;
constexpr float BATH_X = 4;

/// Counts the physics steps.
class StepCounter : public engine::Component {
 public:
  // Shared by every test in the process, so SetUp must set it back to 0.
  static inline int steps = 0;
  void FixedUpdate() override { ++steps; }
};

class BathTest : public toys::testing::ToyFixture {
 protected:
  void RegisterComponents() override {
    ToyFixture::RegisterComponents();
    // Registered by name, because SetUp creates the counter from JSON.
    engine::ComponentRegistry::Register<StepCounter>("StepCounter");
  }

  void SetUp() override {
    ToyFixture::SetUp();
    // The bubble animation grows one bone's x scale from 0 to 1 over 2.5 s.
    engine::SkeletonData::FromText("Bubbles", R"({"bones": [{"name": "root"}, {"name": "bubble", "parent": "root"}],
      "slots": [], "skins": {"default": {}}, "animations": {"Bubbles": {"duration": 2.5,
      "bones": {"bubble": [{"time": 0, "scaleX": 0}, {"time": 2.5, "scaleX": 1}]}}}})");
    // The 379 steps expected below hold only for this step length.
    engine::Time::SetFixedDeltaTime(0.02);
    StepCounter::steps = 0;
    Instantiate(R"({"objects": [{"name": "Steps", "components": [{"type": "StepCounter"}]}]})", "Steps");
    bath = MakeBath("Bath", BATH_X);
    sponge = bath->sponge.get();
    // The first frame runs the bath's Start, which hides the sponge; the tests begin from that
    // state.
    Step();
  }

  /// A bath at x with its seat 1 above its foot, the jump's top 3 above it, a looping shower, a 0.5 s
  /// splash, its hover highlight (a 2 x 2 touch area centred 1 above the foot, switched off while a pet
  /// rides), its tub (the same area tagged "Toy", always on) and its sponge resting at (x + 3, 1, -1) with a
  /// looping foam and the bubble skeleton.
  ToyBath* MakeBath(const std::string& name, float x, const std::string& extra = "") {
    // `timeInToy` is 600 s so that no pet leaves on its own unless a test lowers it. `extra` is
    // pasted in after the last field of the ToyBath component, so it must begin with a comma.
    std::string json = R"({"objects": [{"id": "bath", "name": ")" + name + R"(", "tag": "Toy", "position": [)" +
                       std::to_string(x) + R"(, 0, 0],
      "components": [{"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0]},
        {"type": "ToyBath", "toy_type": "Bath", "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"},
         "myCollider": {"ref": "bath"}, "timeInToy": 600, "showerParticles": {"ref": "shower"}, "jumpLocation": {"ref": "top"},
         "splashParticles": [{"ref": "splash"}], "sponge": {"ref": "sponge"})" + extra + R"(}],
      "children": [
        {"id": "seat", "name": "Seat", "position": [0, 1, 0]},
        {"id": "top", "name": "JumpTop", "position": [0, 3, 0]},
        {"id": "shower", "name": "Shower", "components": [{"type": "ParticleSystem", "playOnAwake": false, "loop": true}]},
        {"id": "splash", "name": "Splash", "components": [{"type": "ParticleSystem", "playOnAwake": false, "loop": false, "duration": 0.5, "startLifetime": 0.5}]},
        {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
          {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "bath"}}]},
        {"id": "tub", "name": "Tub", "tag": "Toy", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
          {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "bath"}}]},
        {"id": "origin", "name": "SpongeOrigin", "position": [3, 1, -1]},
        {"id": "sponge", "name": "Sponge", "position": [3, 1, -1], "components": [
          {"type": "Rigidbody2D", "gravityScale": 0},
          {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true},
          {"type": "Touchable", "touchableType": "BathSponge", "bathSponge": {"ref": "sponge"}},
          {"type": "BathSponge", "origin": {"ref": "origin"}, "spongeParticles": {"ref": "foam"}, "bath": {"ref": "bath"},
           "animRef": {"skeleton": "Bubbles", "animation": "Bubbles"}, "skeleton": {"ref": "bubbles"}}],
         "children": [
          {"id": "foam", "name": "Foam", "components": [{"type": "ParticleSystem", "playOnAwake": false, "loop": true}]},
          {"id": "bubbles", "name": "Bubbles", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Bubbles"}]}]}]}]})";
    engine::GameObject* go = Instantiate(json, name);
    return go ? go->GetComponent<ToyBath>() : nullptr;
  }

  /// A pet dropped in the bath, seated.
  AnimalBehaviour* Bather() {
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    Drop(pet, bath);
    // The jump in takes many frames; 400 of them (6.25 s) is a limit, not an expected time.
    EXPECT_TRUE(StepUntil([&] { return bath->state == ToyState::Equipped; }, 400));
    Step();
    return pet;
  }

  /// A tap record whose finger has already lifted, handed straight to the bath.
  void TapBath() {
    engine::Vector2 s = Screen({BATH_X, 1, 0});
    auto t = std::make_shared<PipTouch>(s.x, s.y, camera);
    // The bath's next Update finds the touch ended and starts the shower's countdown, so no finger
    // has to be lifted.
    t->touch.phase = engine::TouchPhase::Ended;
    bath->OnTouch(t);
  }

  /// A finger grabs the sponge and carries it to `to` within 8 frames; `Lift` lets go.
  void Grab(Vector3 to, int finger = 3) {
    Vector3 p = sponge->transform()->position();
    engine::Vector2 from = Screen(p);
    // Kept for Lift, which must release the finger where the drag left it.
    held = Screen(to);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, finger, from});
    // The sponge has to take its touch offset at the starting point before the finger moves.
    Step();
    for (int i = 1; i <= 8; ++i) {
      // Runs from 1/8 to 1, so the last move lands exactly on the target.
      float k = i / 8.0f;
      engine::InputFeed::Push({engine::FingerEvent::Kind::Move, finger, {from.x + (held.x - from.x) * k, from.y + (held.y - from.y) * k}});
      Step();
    }
  }
  void Lift(int finger = 3) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, finger, held});
    Step();
  }

  engine::Transform* BubblesParent() const { return sponge->skeleton->transform()->parent(); }
  // Shows the pose actually applied, not the clock: 0 at time 0 and 1 at 2.5 s.
  float BubbleBone() const { return sponge->skeleton->skeleton()->FindBone("bubble")->scaleX; }
  static bool Looping(Sounds sound) {
    // A loop counts only while it still has a source, so a stopped one left in the list does not
    // pass as playing.
    for (const auto& loop : SoundController::instance()->loopingSounds)
      if (loop.identifier == SoundsName(sound) && loop.src) return true;
    return false;
  }

  ToyBath* bath = nullptr;
  BathSponge* sponge = nullptr;
  engine::Vector2 held;
};

// --- the shower ---

TEST_F(BathTest, ATapOnTheEmptyTubRunsTheShowerAndItsLoopUntilTwoSecondsAfterTheFingerLifts) {
  EXPECT_FALSE(sponge->gameObject()->activeSelf()) << "no sponge without a bather";
  engine::Vector2 s = Screen({BATH_X, 1, 0});
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, s});
  Step(8);
  EXPECT_TRUE(bath->showerParticles->isEmitting());
  auto loops = HeardSounds("BathLoop");
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_FLOAT_EQ(loops[0].x, BATH_X);
  // 200 frames are 3.125 s, longer than the 2 s countdown, so a countdown running under a held
  // finger would show up.
  Step(200);
  EXPECT_TRUE(bath->showerParticles->isEmitting()) << "the finger is still down";
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, s});
  int frames = 0;
  // One frame sees the lift, 128 frames subtract 1/64 s each, and one more finds the timer at
  // zero: 130.
  while (bath->showerParticles->isEmitting() && frames < 400) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 130) << "the lift is seen on its frame, then 128 frames of 1/64 s run the 2 s down";
  EXPECT_FALSE(Looping(Sounds::BathLoop));
  // Still one start after the long hold: a running shower does not start its loop again.
  EXPECT_EQ(HeardSounds("BathLoop").size(), 1u);
}

// --- taps on the bather ---

TEST_F(BathTest, TapsAlternateBetweenTheHappyAnimationAndAJumpThatLandsWithASplash) {
  AnimalBehaviour* pet = Bather();
  EXPECT_EQ(pet->transform()->parent(), bath->transform()) << "the bather hangs under the bath";
  EXPECT_TRUE(sponge->gameObject()->activeSelf());
  EXPECT_EQ(HeardSounds("BathEquip").size(), 1u);

  // The first tap on a seated pet plays Happy and leaves the bath open; only the second one starts
  // a jump.
  TapBath();
  EXPECT_EQ(Playing(pet, 1), "Happy");
  EXPECT_TRUE(bath->canInteract());
  Step();
  TapBath();
  EXPECT_FALSE(bath->canInteract()) << "jumping";
  EXPECT_EQ(Playing(pet, 0), "InTheAir");
  EXPECT_EQ(Playing(pet, 1), "Neutral");
  // Leaves only sounds made after the jump began, so the splash count below belongs to this
  // landing.
  engine::Audio::ClearHistory();
  double jumpedAt = engine::Time::time();
  // 10 frames are about 0.16 s, well inside the 0.37 s wait before the fall.
  Step(10);
  TapBath();  // during the jump a tap only keeps the shower going
  EXPECT_FALSE(bath->canInteract());
  EXPECT_FALSE(bath->playingHappyAnim);
  EXPECT_EQ(Playing(pet, 0), "InTheAir");
  // 0.37 s is 23.68 frames and 0.47 s is 30.08; each wait ends on a whole frame, hence 24 and 31.
  ASSERT_TRUE(StepUntil([&] { return bath->canInteract(); }, 200));
  // The fall starts on the first frame 0.37 s after the tap (24 frames) and the landing on the first 0.47 s
  // after that (31 frames).
  EXPECT_DOUBLE_EQ(engine::Time::time() - jumpedAt, 55 * FRAME);
  auto splash = HeardSounds("WaterSplash");
  ASSERT_EQ(splash.size(), 1u);
  EXPECT_FLOAT_EQ(splash[0].x, BATH_X);
  EXPECT_TRUE(bath->splashParticles[0]->isPlaying());
  EXPECT_EQ(Playing(pet, 0), "Idle");
  EXPECT_EQ(Playing(pet, 1), "Happy");
  // The landing is announced about 0.03 s before the fall ends, so the pet needs a few more frames
  // to reach the seat.
  Step(4);
  Vector3 p = pet->transform()->position();
  EXPECT_FLOAT_EQ(p.x, BATH_X);
  EXPECT_FLOAT_EQ(p.y, 1) << "back on the seat";
  // The jump cleared `playingHappyAnim`, so this tap plays Happy and does not jump.
  TapBath();
  EXPECT_EQ(Playing(pet, 1), "Happy");
  EXPECT_TRUE(bath->playingHappyAnim) << "the cycle starts again with the happy animation";
}

TEST_F(BathTest, ARemovalThatFallsInsideAJumpWaitsAnotherRideAndTheBatherLeavesWithAHeart) {
  // Half a second is 32 frames, shorter than the 55-frame jump, so the ride runs out in mid-air.
  bath->timeInToy = 0.5f;
  AnimalBehaviour* pet = Bather();
  // Makes the single tap below the jump, without a happy tap first.
  bath->playingHappyAnim = true;
  TapBath();  // the jump
  int frames = 0;
  while (bath->state == ToyState::Equipped && frames < 400) {
    Step();
    ++frames;
    if (frames == 40) EXPECT_FALSE(bath->canInteract()) << "still jumping when the first 0.5 s ran out";
  }
  // The second ride of 32 frames ends at 33 + 32 = 65, by which time the jump is over and the
  // removal goes through.
  EXPECT_EQ(frames, 65) << "the refused removal at frame 33 restarted the ride timer";
  EXPECT_EQ(bath->state, ToyState::Removing);
  EXPECT_EQ(HeardSounds("BathLeave").size(), 1u);
  // The sponge is hidden when the removal begins, not when it ends.
  EXPECT_FALSE(sponge->gameObject()->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return bath->state == ToyState::Empty; }, 400));
  // The pet hung under the bath during the ride and must be back under the world's parent at the
  // end.
  EXPECT_EQ(pet->transform()->parent(), world->gameParent());
  auto* bubble = dynamic_cast<MindBubble*>(pet->mindBubble.get());
  EXPECT_TRUE(bubble->IsShowing());
  EXPECT_FLOAT_EQ(bubble->customTime, 1.5f);
}

// --- the sponge and the bubbles ---

TEST_F(BathTest, ScrubbingGrowsTheBubblesOnTheBatherInSevenAndAHalfSecondsAndTheShowerWashesThemOff) {
  AnimalBehaviour* pet = Bather();
  Step(30);  // the sponge has grown in
  Grab({BATH_X, 1, -1});
  // The contact is found by the physics step, so it can come some frames after the drag has ended.
  ASSERT_TRUE(StepUntil([&] { return sponge->bathTouchable; }, 10));
  // At most one step a frame: `start` counts the step whose contacts (before the frame steps) touched the
  // tub, and that step's bubble clock already ran.
  int start = StepCounter::steps - 1;
  // The hover highlight covers the same area and names the same bath, but only the tub carries the
  // "Toy" tag.
  EXPECT_EQ(sponge->bathTouchable->gameObject()->name(), "Tub");
  auto washing = HeardSounds("BathWashing");
  ASSERT_EQ(washing.size(), 1u);
  EXPECT_FLOAT_EQ(washing[0].x, BATH_X) << "at the x of the sponge's parent";
  // The skeleton changes parent on a stay contact, not on the first touch, so this may need
  // further steps.
  ASSERT_TRUE(StepUntil([&] { return BubblesParent() == pet->transform(); }, 10));
  EXPECT_TRUE(sponge->spongeParticles->isEmitting());
  Vector3 scale = sponge->skeleton->transform()->localScale();
  EXPECT_FLOAT_EQ(scale.x, 0.2f);
  EXPECT_FLOAT_EQ(scale.y, 0.2f);
  EXPECT_FLOAT_EQ(scale.z, 1);
  Vector3 at = sponge->skeleton->transform()->position();
  Vector3 petAt = pet->transform()->position();
  EXPECT_FLOAT_EQ(at.x, petAt.x);
  EXPECT_FLOAT_EQ(at.z, petAt.z - 0.08f);

  ASSERT_TRUE(StepUntil([&] { return sponge->bubbleState == AnimalBubbleState::Paused; }, 1000));
  // Each step adds 0.0066: 378 steps give 2.4948 and the 379th passes 2.5, where the clock is
  // clamped.
  EXPECT_EQ(StepCounter::steps - start, 379) << "2.5 / 0.33 s of 0.02 s steps";
  EXPECT_FLOAT_EQ(bath->bubbleTimer, 2.5f);
  // The step that reaches the top returns without posing. Two frames are longer than one physics
  // step, so the full pose has been applied by now.
  Step(2);
  EXPECT_FLOAT_EQ(BubbleBone(), 1) << "full bubbles";
  EXPECT_LE(bath->equipedTimer, 2 * FRAME) << "every step of scrubbing starts the ride timer again";

  Lift();
  // The exit contact clears this during the flight home, before the sponge has reached its resting
  // place.
  ASSERT_TRUE(StepUntil([&] { return !sponge->bathTouchable; }, 60)) << "the sponge flies off the tub";
  EXPECT_FALSE(sponge->spongeParticles->isEmitting());
  EXPECT_FALSE(Looping(Sounds::BathWashing));
  EXPECT_FLOAT_EQ(bath->bubbleTimer, 2.5f) << "the bubbles hold";

  TapBath();
  // No step is taken off here: the tap falls between frames, so the next physics step is the first
  // to shrink the bubbles.
  start = StepCounter::steps;
  // The shower stops after about 2 s, but the shrinking state it set lasts until the clock reaches
  // zero.
  ASSERT_TRUE(StepUntil([&] { return bath->bubbleTimer <= 0; }, 1000));
  EXPECT_EQ(StepCounter::steps - start, 379) << "the shower washes them off at the same rate";
  // With a pet still seated the skeleton is not sent back to the sponge.
  EXPECT_EQ(BubblesParent(), pet->transform()) << "they stay with the bather, empty";
  Step(2);
  EXPECT_FLOAT_EQ(BubbleBone(), 0);
}

TEST_F(BathTest, BubblesThatRunOutAfterTheBatherLeftGoBackUnderTheSponge) {
  AnimalBehaviour* pet = Bather();
  Step(30);
  Grab({BATH_X, 1, -1});
  // One second of scrubbing brings the clock to only about 0.33, so it also drains in about a
  // second.
  StepSeconds(1);
  Lift();
  ASSERT_EQ(BubblesParent(), pet->transform());
  bath->BeginRemove();
  // The bath is no longer in the Equipped state when the clock runs out, which is the case that
  // returns the skeleton to the sponge.
  ASSERT_TRUE(StepUntil([&] { return BubblesParent() == sponge->transform(); }, 1000));
  EXPECT_NE(bath->state, ToyState::Equipped);
  Vector3 scale = sponge->skeleton->transform()->localScale();
  EXPECT_FLOAT_EQ(scale.x, 0.2f);
  EXPECT_FLOAT_EQ(scale.y, 0.2f);
  EXPECT_FLOAT_EQ(scale.z, 1);
  EXPECT_EQ(sponge->bubbleState, AnimalBubbleState::Paused);
}

TEST_F(BathTest, TheSpongeLetGoFliesBackAtFifteenUnitsASecondAndCannotBeGrabbedOnTheWay) {
  Bather();
  Step(30);
  Grab({BATH_X - 1.5f, 1, -1});  // 4.5 units from its resting place
  Lift();
  EXPECT_FALSE(sponge->canInteract);
  EXPECT_FALSE(sponge->hasTouch);
  // Aims at the sponge's present place in its flight, so the refusal comes from the lock and not
  // from a missed touch.
  engine::Vector2 s = Screen(sponge->transform()->position());
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 4, s});
  Step();
  EXPECT_FALSE(sponge->hasTouch) << "no grab during the flight";
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 4, s});
  // The lift and the attempted grab have already used two frames of the flight.
  int frames = 2;
  while (!sponge->canInteract && frames < 200) {
    Step();
    ++frames;
  }
  // 0.3 s is 19.2 frames, so the flight completes on the 20th.
  EXPECT_EQ(frames, 20) << "4.5 / 15 = 0.3 s: the first frame at or after it";
  Vector3 p = sponge->transform()->position();
  EXPECT_FLOAT_EQ(p.x, BATH_X + 3);
  EXPECT_FLOAT_EQ(p.y, 1);
}

// --- the sponge's faults ---

TEST_F(BathTest, TheSpongeOverAnotherBathsTubDoesNothing) {
  // Stands at x 9 with its tub from 8 to 10, clear of the first bath's tub, which ends at 5.
  ToyBath* other = MakeBath("OtherBath", BATH_X + 5);
  Step();
  Bather();
  Step(30);
  Grab({BATH_X + 5, 1, -1});  // over the other bath's tub (its own sponge is hidden)
  // Ten frames are about 0.16 s and hold several physics steps, enough for a contact to be
  // reported.
  Step(10);
  EXPECT_EQ(sponge->bathTouchable.get(), nullptr);
  EXPECT_EQ(sponge->bubbleState, AnimalBubbleState::Paused);
  EXPECT_FALSE(sponge->spongeParticles->isEmitting());
  EXPECT_TRUE(HeardSounds("BathWashing").empty());
  EXPECT_EQ(BubblesParent(), sponge->transform());
  // MakeBath returns null if the object was not created, and then the checks above would pass with
  // no second tub there.
  EXPECT_NE(other, nullptr);
}

TEST_F(BathTest, ABatherLeavingMidScrubStopsTheFoamAndTheWashingSound) {
  Bather();
  Step(30);
  Grab({BATH_X, 1, -1});
  Step(10);
  // Both must be running beforehand, or the checks after the removal would prove nothing.
  ASSERT_TRUE(Looping(Sounds::BathWashing));
  ASSERT_TRUE(sponge->spongeParticles->isEmitting());
  bath->BeginRemove();
  // No frame is stepped after BeginRemove: the loop and the foam end inside the call, without
  // waiting for an exit contact.
  EXPECT_FALSE(Looping(Sounds::BathWashing));
  EXPECT_FALSE(sponge->spongeParticles->isEmitting());
  EXPECT_EQ(sponge->bathTouchable.get(), nullptr);
  EXPECT_FALSE(sponge->gameObject()->activeSelf());
  // The finger outlasts the visit; neither its lift nor the following steps may start the washing
  // loop again.
  Lift();
  Step(10);
  EXPECT_FALSE(Looping(Sounds::BathWashing));
}

}  // namespace
