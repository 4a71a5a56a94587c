/*
 * Compares the pivot's angle frame by frame with the rocking formula, through rest, ride, tap and
 * the time after the pet has left. The scene gives the ride 600 seconds, so it ends only when the
 * test ends it. Frames last 1/64 s, which binary floats hold exactly, so each countdown runs out
 * on a frame that can be worked out beforehand. The second case feeds the rockers' detector by
 * hand and listens for the creaks.
 */
#include "toys/playground/toy_rocking_horse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics2d/collider2d.h"
#include "engine/time.h"
#include "toys/playground/playground_test_support.h"

namespace {

using engine::Vector3;

// The rocking horse at x 2: the rocking part turns about its foot, the seat point 1 above it.
const char* HORSE = R"({"objects": [{"id": "horse", "name": "Horse", "tag": "Toy", "position": [2, 0, 0], "components": [
    {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
    {"type": "ToyRockingHorse", "toy_type": "RockingHorse", "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"},
     "myCollider": {"ref": "horse"}, "timeInToy": 600, "pivotTransform": {"ref": "pivot"}, "collisionBase": {"ref": "rockers"}}],
  "children": [
    {"id": "pivot", "name": "Pivot", "children": [{"id": "seat", "name": "Seat", "position": [0, 1, 0]}]},
    {"id": "rockers", "name": "Rockers", "position": [0, 0, 0.2], "components": [{"type": "CollisionBase"}]},
    {"id": "left", "name": "left", "position": [-1, 0, 0.2], "components": [{"type": "BoxCollider2D", "size": [0.1, 0.1], "isTrigger": true}]},
    {"id": "right", "name": "right", "position": [1, 0, 0.2], "components": [{"type": "BoxCollider2D", "size": [0.1, 0.1], "isTrigger": true}]},
    {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
      {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "horse"}}]}]}]})";

class ToyRockingHorseTest : public playground::testing::PlaygroundFixture {
 protected:
  void SetUp() override {
    PlaygroundFixture::SetUp();
    horse = Instantiate(HORSE, "Horse")->GetComponent<ToyRockingHorse>();
    pivot = horse->pivotTransform->transform();
    Step();
  }
  // Euler angles may be read back as 0 to 360, so a tilt to the negative side is made signed
  // before it is compared.
  float Angle() const { return Signed(pivot->localEulerAngles().z); }
  /// The rocking angle at the current game time with the multiplier `m`.
  static float Rocking(float m) { return std::sin(static_cast<float>(engine::Time::time()) * 2) * 25 * m; }

  ToyRockingHorse* horse = nullptr;
  engine::Transform* pivot = nullptr;
};

TEST_F(ToyRockingHorseTest, ItStandsTiltedRocksWithItsRiderTwiceAsFarForASecondAfterATapAndOnFiveSecondsWithoutThePet) {
  Step(10);
  EXPECT_NEAR(Angle(), 5, 1e-3f) << "at rest";

  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-2, 0, 0});
  // Kept before the drop, because the ride moves the pet away from this parent and the end of the
  // test checks that it returns.
  engine::Transform* pets = world->gameParent();
  Drop(pet, horse);
  EXPECT_EQ(pet->transform()->parent(), horse->transform()) << "the rider goes under the horse";
  ASSERT_TRUE(StepUntil([&] { return horse->state == ToyState::Equipped; }, 200));
  for (int i = 0; i < 40; ++i) {
    // The rider is held where the seat is as the frame begins; the horse rocks on after it.
    Vector3 seat = horse->toySnapPosition->transform()->position();
    Step();
    // So tight a tolerance requires the pivot to reach its target within the frame; a longer
    // smoothTime would make it trail behind the formula.
    ASSERT_NEAR(Angle(), Rocking(1), 1e-3f) << "rocking, frame " << i;
    ExpectAt(pet->transform(), seat, "held on the seat");
  }

  // The tap: twice as far while its timer (2, falling at twice the frame time) lasts, 63 frames.
  int k = 0;  // frames since the tap's (which is frame 0)
  auto next = [&] {
    Step();
    ++k;
  };
  // The finger events are pushed singly because Tap runs three frames, and the very first one has
  // to be looked at here.
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, Screen(pet->transform()->position() + Vector3{0, 0.6f, 0})});
  Step();
  // The touch sets the timer to zero and the same frame then adds its own length.
  EXPECT_FLOAT_EQ(horse->equipedTimer, static_cast<float>(FRAME)) << "the tap restarted the ride time";
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, Screen({0, -4, 0})});
  ASSERT_NEAR(Angle(), Rocking(2), 1e-3f) << "the tap's frame";
  // The boost timer loses 2/64 per frame, starting with the tap's own. Frame 62 is the 63rd step
  // and leaves 1/32; frame 63 brings it to zero.
  while (k < 62) {
    next();
    ASSERT_NEAR(Angle(), Rocking(2), 1e-3f) << k << " frames after the tap";
  }
  next();
  EXPECT_NEAR(Angle(), Rocking(1), 1e-3f) << "one second after the tap";

  // The pet leaves two seconds after the tap; the horse rocks on until five seconds after it.
  while (k < 128) next();
  // Called directly, at 128 / 64 = 2 seconds after the tap, while three seconds of the tap's
  // rocking are still to come.
  horse->BeginRemove();
  EXPECT_FALSE(horse->rocking);
  while (horse->state != ToyState::Empty && k < 300) next();
  ASSERT_EQ(horse->state, ToyState::Empty);
  EXPECT_EQ(pet->transform()->parent(), pets) << "back among the house's pets";
  EXPECT_EQ(pet->State, AnimalState::Walking);
  // Five seconds are 320 steps of 1/64, the first taken in the tap's frame. Frame 318 leaves 1/64,
  // so the horse still rocks, and frame 319 returns it to its tilt.
  while (k < 318) {
    next();
    ASSERT_NEAR(Angle(), Rocking(1), 1e-3f) << k << " frames after the tap, the pet gone";
  }
  next();
  EXPECT_NEAR(Angle(), 5, 1e-3f) << "five seconds after the tap";
}

TEST_F(ToyRockingHorseTest, TheRockersCreakBackForLeftAndForthForRightAndTheDetectorIsCleared) {
  struct Case {
    const char* marker;
    const char* heard;
  };
  for (auto [marker, heard] : std::initializer_list<Case>{{"left", "RockingHorseBack"}, {"right", "RockingHorseForth"}}) {
    // Cleared for each marker, so the creak of the one before is not counted again.
    engine::Audio::ClearHistory();
    // The meeting is set directly, which spares the test from moving the rockers onto a marker.
    horse->collisionBase->SetCollider(engine::GameObject::Find(marker)->GetComponent<engine::Collider2D>());
    Step();
    EXPECT_EQ(Clips({"RockingHorseBack", "RockingHorseForth"}), std::vector<std::string>{heard}) << marker;
    EXPECT_EQ(horse->collisionBase->activeCollider(), nullptr);
    Step();
    // The history is not cleared between the two frames, so a size of 1 shows that the second
    // frame added nothing.
    EXPECT_EQ(Clips({"RockingHorseBack", "RockingHorseForth"}).size(), 1u) << "once per meeting";
  }
}

}  // namespace
