/*
 * Checks which look the plane shows, how long a ride lasts and how often the engine sound starts,
 * for a pet that walks in, one that is tapped and one that is dropped. The fixture builds a small
 * plane whose skeleton, animator and note effects can be read back together as one Look. Ride
 * lengths are counted in frames of 1/64 s by FramesRidden, so the frames spent inside a tap have
 * to be subtracted from the expected number.
 */
#include "toys/playground/toy_plane.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animator.h"
#include "engine/particle_system.h"
#include "engine/skeleton/skeleton_data.h"
#include "toys/playground/playground_test_support.h"

namespace {

using engine::Vector3;

// The plane at x 2 with its skeleton ("Idle", "Fly"), its keyframe animator ("empty", "PlaneFly") and two
// note effects.
const char* PLANE = R"({"objects": [{"id": "plane", "name": "Plane", "tag": "Toy", "position": [2, 0, 0], "components": [
    {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
    {"type": "Animator", "clips": [{"name": "empty", "length": 1, "loop": true}, {"name": "PlaneFly", "length": 2, "loop": true}]},
    {"type": "ToyPlane", "toy_type": "Plane", "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"},
     "myCollider": {"ref": "plane"}, "spineObject": {"ref": "art"}, "animator": {"ref": "plane"},
     "spinePlaneIdle": {"skeleton": "PlaneTest", "animation": "Idle"}, "spinePlaneEquiped": {"skeleton": "PlaneTest", "animation": "Fly"},
     "planeEquiped": "PlaneFly", "fxNote1": {"ref": "note1"}, "fxNote2": {"ref": "note2"}}],
  "children": [
    {"id": "art", "name": "Art", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "PlaneTest"}]},
    {"id": "seat", "name": "Seat", "position": [0, 1, 0]},
    {"id": "note1", "name": "Note1", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"id": "note2", "name": "Note2", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
      {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "plane"}}]}]}]})";

class ToyPlaneTest : public playground::testing::PlaygroundFixture {
 protected:
  void SetUp() override {
    PlaygroundFixture::SetUp();
    // The skeleton is registered under the name the scene text uses, before Instantiate builds the
    // component that refers to it.
    engine::SkeletonData::FromText("PlaneTest", R"({"bones": [{"name": "root"}], "animations": {
        "Idle": {"duration": 1}, "Fly": {"duration": 1}}})");
    plane = Instantiate(PLANE, "Plane")->GetComponent<ToyPlane>();
    // One frame lets the new objects settle, and the history is cleared after it so that later
    // sound counts start from zero.
    Step();
    engine::Audio::ClearHistory();
  }

  /// What the plane shows: its skeleton's animation, its animator's clip, and whether both notes come out.
  struct Look {
    std::string skeleton, clip;
    bool notes = false;
    // The defaulted comparison lets a test check all three parts in one EXPECT_EQ.
    bool operator==(const Look&) const = default;
  };
  Look Shown() const {
    // Track 0 is the one PlayOnPlane binds to. It has no entry until the first call, which Shown
    // reports as an empty name.
    engine::TrackEntryPtr e = plane->spineObject->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0);
    std::string skeleton = e && e->animation() ? e->animation()->name : "";
    // The notes count as on only when both effects emit, so one silent effect is enough to fail a
    // comparison with Flying.
    return {skeleton, plane->animator->currentClipName(), plane->fxNote1->isEmitting() && plane->fxNote2->isEmitting()};
  }
  static const Look& Flying() {
    static const Look look{"Fly", "PlaneFly", true};
    return look;
  }
  /// Frames until the ride ends (the plane starts the jump out).
  int FramesRidden() {
    int frames = 0;
    // The cap of 2000 frames, about 31 seconds, keeps a ride that never ends from hanging the
    // test; the longest ride expected here is 640.
    while (plane->state == ToyState::Equipped && frames < 2000) {
      Step();
      ++frames;
    }
    return frames;
  }
  int PlaneSounds() const { return static_cast<int>(HeardSounds("Plane").size()); }

  ToyPlane* plane = nullptr;
};

TEST_F(ToyPlaneTest, APetThatWalksInSitsInTheIdlePlaneForFiveSecondsThenItLooksIdleAgain) {
  // Awake builds the animation driver and stops the notes but plays no clip, hence the two empty
  // names.
  EXPECT_EQ(Shown(), (Look{"", "", false})) << "nothing plays before the first ride";
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  ASSERT_TRUE(BumpInto(pet, plane));
  EXPECT_TRUE(plane->jump());
  EXPECT_FLOAT_EQ(plane->timeInToy, 5);
  ASSERT_TRUE(StepUntil([&] { return plane->state == ToyState::Equipped; }, 300));
  EXPECT_EQ(plane->equipType, EquipType::Auto);
  EXPECT_EQ(FramesRidden(), 5 * 64) << "five seconds on the seat";
  EXPECT_EQ(PlaneSounds(), 0) << "it never took off";
  ASSERT_TRUE(StepUntil([&] { return plane->state == ToyState::Empty; }, 300));
  EXPECT_EQ(Shown(), (Look{"Idle", "empty", false}));
}

TEST_F(ToyPlaneTest, ATapOnAPetThatWalkedInStartsATenSecondFlightOnce) {
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  ASSERT_TRUE(BumpInto(pet, plane));
  ASSERT_TRUE(StepUntil([&] { return plane->state == ToyState::Equipped; }, 300));
  // A second on the seat passes first, so the count below can tell a timer restarted by the tap
  // from one that ran on since the pet sat down.
  Step(64);
  // The height is the seat point at 1 plus 0.6, which lands on the pet's body.
  Tap({2, 1.6f, 0});  // on the rider: the finger lands, two frames, lifts, one frame
  EXPECT_EQ(Shown(), Flying());
  EXPECT_EQ(plane->equipType, EquipType::Force);
  EXPECT_FLOAT_EQ(plane->timeInToy, 10);
  ASSERT_EQ(PlaneSounds(), 1);
  EXPECT_FLOAT_EQ(HeardSounds("Plane")[0].volume, 0.5f) << "the drone is flat, at half volume";
  Tap({2, 1.6f, 0});
  EXPECT_EQ(PlaneSounds(), 1) << "a flying plane does not start again";
  // The timer restarts in the first tap's first frame, so both taps use up ride time: 640 - 6 =
  // 634 frames remain.
  EXPECT_EQ(FramesRidden(), 10 * 64 - 6) << "ten seconds from the first tap; the two taps took six frames";
  ASSERT_TRUE(StepUntil([&] { return plane->state == ToyState::Empty; }, 300));
  EXPECT_EQ(Shown(), (Look{"Idle", "empty", false}));
}

TEST_F(ToyPlaneTest, ADroppedPetFliesAtOnceForTenSecondsAndSitsThirdAmongItsSiblings) {
  // Index 2 exists only among at least three siblings, so other pets are spawned before the one
  // that rides.
  SpawnPet(AnimalTypes::cow, {-4, 0, 0});
  SpawnPet(AnimalTypes::bunny, {-5, 0, 0});
  SpawnPet(AnimalTypes::hamster, {-6, 0, 0});
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-3, 0, 0});
  Drop(pet, plane);
  EXPECT_FLOAT_EQ(plane->timeInToy, 10);
  // Checked before the pet sits, because BeginEquip already moves it in the drawing order.
  EXPECT_EQ(pet->transform()->GetSiblingIndex(), ToyPlane::RIDER_SIBLING_INDEX);
  ASSERT_TRUE(StepUntil([&] { return plane->state == ToyState::Equipped; }, 300));
  EXPECT_EQ(Shown(), Flying()) << "it takes off as the pet sits";
  EXPECT_EQ(PlaneSounds(), 1);
  // No tap uses up frames here, so the full 640 are counted.
  EXPECT_EQ(FramesRidden(), 10 * 64);
}

}  // namespace
