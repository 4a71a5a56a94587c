#include "toys/playground/toy_swing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "toys/playground/playground_test_support.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The swing at x 2: its pivot 3.5 up, the seat (and the pet's seat point) 2.5 below it, so at (2, 1). Its
// body's own mass sits on the rope and the seat; a ride moves the centre of mass to the seat. The markers
// "left" and "right" stand 0.5 either side of the seat's lowest point. The swing's own 2D colliders lie
// behind the rider (larger z), so that touches reach the rider first. Free (`hinged` false), the body
// floats without gravity, so a push shows as the change of its velocity (mass 1).
std::string SwingJson(bool hinged, float timeInToy = 600) {
  std::string body = hinged ? R"({"type": "Rigidbody2D", "angularDrag": 0}, {"type": "HingeJoint2D"})"
                            : R"({"type": "Rigidbody2D", "gravityScale": 0, "angularDrag": 0})";
  return R"({"objects": [{"id": "swing", "name": "Swing", "tag": "Toy", "position": [2, 0, 0], "components": [
      {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]},
      {"type": "ToySwing", "toySnapPosition": {"ref": "seat"}, "hoverFeedback": {"ref": "hover"}, "myCollider": {"ref": "swing"},
       "timeInToy": )" + std::to_string(timeInToy) + R"(, "canBeRemovedFromToyByClick": false, "swingSeat": {"ref": "pivot"},
       "rb": {"ref": "pivot"}, "force": 2, "triggerEntryDetector": {"ref": "detector"}}],
    "children": [
      {"id": "pivot", "name": "Pivot", "position": [0, 3.5, 0], "components": [)" + body + R"(],
       "children": [
         {"name": "Rope", "position": [0, -1.25, 0.2], "components": [{"type": "BoxCollider2D", "size": [0.1, 2.5], "isTrigger": true}]},
         {"name": "SeatBoard", "position": [0, -2.5, 0.2], "components": [{"type": "BoxCollider2D", "size": [1, 0.1], "isTrigger": true}]},
         {"id": "seat", "name": "Seat", "position": [0, -2.5, 0]},
         {"id": "detector", "name": "Detector", "position": [0, -2.5, 0.2], "components": [
           {"type": "CircleCollider2D", "radius": 0.05, "isTrigger": true},
           {"type": "CollisionBase", "checkOnlySelected": true, "colliders": [{"ref": "left"}, {"ref": "right"}]}]}]},
      {"id": "left", "name": "left", "position": [-0.5, 1, 0.2], "components": [{"type": "BoxCollider2D", "size": [0.1, 0.6], "isTrigger": true}]},
      {"id": "right", "name": "right", "position": [0.5, 1, 0.2], "components": [{"type": "BoxCollider2D", "size": [0.1, 0.6], "isTrigger": true}]},
      {"id": "middle", "name": "middle", "position": [0, 6, 0.2], "components": [{"type": "BoxCollider2D", "size": [0.1, 0.1], "isTrigger": true}]},
      {"id": "hover", "name": "Hover", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
        {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "swing"}}]}]}]})";
}

class ToySwingTest : public playground::testing::PlaygroundFixture {
 protected:
  ToySwing* MakeSwing(bool hinged, float timeInToy = 600) {
    engine::GameObject* go = Instantiate(SwingJson(hinged, timeInToy), "Swing");
    swing = go->GetComponent<ToySwing>();
    pivot = swing->swingSeat->transform();
    return swing;
  }
  /// A pet dropped on the swing, once it sits.
  AnimalBehaviour* Seat() {
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-2, 0, 0});
    Drop(pet, swing);
    EXPECT_TRUE(StepUntil([&] { return swing->state == ToyState::Equipped; }, 200));
    return pet;
  }
  /// The free swing back at rest where it hangs, turned by `angle` degrees.
  void Still(float angle) {
    pivot->SetPosition({2, 3.5f, 0});
    pivot->SetEulerAngles({0, 0, angle});
    swing->rb->SetVelocity({0, 0});
    swing->rb->SetAngularVelocity(0);
    Step();
  }
  ToySwing* swing = nullptr;
  engine::Transform* pivot = nullptr;
};

TEST_F(ToySwingTest, EveryPushActsAtTheSeatsBottomSwipesAtLeastAsLongAsOneAndAHalfAndDragsByTheLastStretch) {
  MakeSwing(false);
  Step();
  AnimalBehaviour* pet = Seat();
  // Getting on gives the swing its start: (-force, force) at the seat, where the centre of mass now is.
  EXPECT_EQ(swing->rb->centerOfMass(), Vector2(0, -2.5f));
  EXPECT_NEAR(swing->rb->velocity().x, -2, 1e-4f);
  EXPECT_NEAR(swing->rb->velocity().y, 2, 1e-4f);
  EXPECT_NEAR(swing->rb->angularVelocity(), 0, 1e-3f) << "pushed at its centre of mass: it does not spin";
  ExpectAt(pet->transform(), swing->toySnapPosition->transform()->position(), "the rider sits on the seat point");

  struct Case {
    const char* what;
    float angle;       // the seat's turn, degrees
    bool swipe;
    float distance;    // swipe length (world units)
    Vector2 back;      // the record's direction: back along the finger's path
    Vector3 from, to;  // a drag's last position while down, and where it ended
    Vector2 push;      // the velocity it gives
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a short swipe right pushes as one of 1.5", 0, true, 0.8f, {-1, 0}, {}, {}, {3, 0}},
           {"a long swipe left pushes by its length", 0, true, 3, {1, 0}, {}, {}, {-6, 0}},
           {"a swipe right on a seat turned 90 degrees pushes up", 90, true, 3, {-1, 0}, {}, {}, {0, 6}},
           {"a slow drag pushes by its last stretch", 0, false, 0, {}, {2, 1.5f, 0}, {2.25f, 1.6f, 0}, {0.5f, 0.2f}}}) {
    Still(c.angle);
    auto touch = std::make_shared<PipTouch>(0.0f, 0.0f, camera);
    touch->touch.phase = engine::TouchPhase::Moved;
    touch->pos = c.from;
    swing->OnTouch(touch);
    Step();
    if (c.swipe) {
      touch->gesture = TouchGesture::Swipe;
      touch->swipeDistance = c.distance;
      touch->swipeDirection = c.back;
    } else {
      EXPECT_EQ(swing->rb->velocity(), Vector2(0, 0)) << c.what << ": no push while the finger is down";
      touch->pos = c.to;
      touch->touch.phase = engine::TouchPhase::Ended;
    }
    Step();
    EXPECT_NEAR(swing->rb->velocity().x, c.push.x, 1e-4f) << c.what;
    EXPECT_NEAR(swing->rb->velocity().y, c.push.y, 1e-4f) << c.what;
    EXPECT_NEAR(swing->rb->angularVelocity(), 0, 1e-3f) << c.what << ": at the centre of mass";
    EXPECT_EQ(swing->touch, nullptr) << c.what << ": a touch pushes once";
  }

  // A real swipe on the rider, 1 unit to the right in four frames: a push of 1.5 x force to the right.
  Still(0);
  Gesture({2, 1.6f, 0}, {{2.25f, 1.6f, 0}, {2.5f, 1.6f, 0}, {2.75f, 1.6f, 0}, {3, 1.6f, 0}});
  EXPECT_NEAR(swing->rb->velocity().x, 3, 1e-3f);
  EXPECT_NEAR(swing->rb->velocity().y, 0, 1e-3f);
  EXPECT_EQ(swing->state, ToyState::Equipped) << "a swipe on the swing's rider pushes instead of ending the ride";
}

TEST_F(ToySwingTest, TheMarkersCreakOnlyNearTheBottomAndTheDetectorIsClearedEveryFrame) {
  MakeSwing(false);
  Step();
  struct Case {
    const char* marker;
    float angle;
    const char* heard;  // "" for none
  };
  // Quaternion z: sin(angle / 2); 0.3 at about 34.9 degrees.
  for (auto [marker, angle, heard] : std::initializer_list<Case>{{"left", 0, "ToySwingLeft"},
                                                                 {"right", 20, "ToySwingRight"},
                                                                 {"right", -34, "ToySwingRight"},
                                                                 {"left", 36, ""},
                                                                 {"right", -40, ""},
                                                                 {"middle", 0, ""}}) {
    Still(angle);
    engine::Audio::ClearHistory();
    auto* collider = engine::GameObject::Find(marker)->GetComponent<engine::Collider2D>();
    swing->triggerEntryDetector->SetCollider(collider);
    Step();
    std::string got = Clips({"ToySwingLeft", "ToySwingRight"}).empty() ? "" : Clips({"ToySwingLeft", "ToySwingRight"})[0];
    EXPECT_EQ(got, heard) << marker << " at " << angle;
    EXPECT_EQ(swing->triggerEntryDetector->activeCollider(), nullptr) << marker << " at " << angle;
    if (*heard) {
      EXPECT_FLOAT_EQ(HeardSounds(heard)[0].x, 2) << "at the swing's x";
    }
  }
}

TEST_F(ToySwingTest, TheHangingSwingSwingsOffToTheLeftWhenAPetGetsOnAndCreaksEachWayAsItPassesTheBottom) {
  MakeSwing(true);
  StepSeconds(0.5);
  ExpectAt(pivot, {2, 3.5f, 0}, "hanging still", 1e-3f);
  Seat();
  engine::Audio::ClearHistory();
  float leftmost = 0;
  for (int i = 0; i < 64 * 4; ++i) {
    Step();
    leftmost = std::min(leftmost, Signed(pivot->eulerAngles().z));
    ASSERT_NEAR(pivot->position().x, 2, 0.01f) << "pinned at its pivot";
  }
  EXPECT_LT(leftmost, -15) << "the start push swings it well out";
  std::vector<std::string> creaks = Clips({"ToySwingLeft", "ToySwingRight"});
  ASSERT_FALSE(creaks.empty());
  EXPECT_EQ(creaks.front(), "ToySwingLeft") << "it sets off to the left";
  EXPECT_NE(std::find(creaks.begin(), creaks.end(), "ToySwingRight"), creaks.end());
}

TEST_F(ToySwingTest, ATapOnTheRiderRestartsItsRideTime) {
  MakeSwing(false, 1);
  Step();
  AnimalBehaviour* pet = Seat();
  StepSeconds(0.75);
  Still(0);
  ExpectAt(pet->transform(), {2, 1, 0}, "on the seat");
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, Screen({2, 1.6f, 0})});
  Step();
  EXPECT_FLOAT_EQ(swing->equipedTimer, static_cast<float>(FRAME)) << "restarted by the tap, then one frame ridden";
  engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, Screen({2, 1.6f, 0})});
  int frames = 1;
  while (swing->state == ToyState::Equipped && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 64) << "the rider leaves 1 s after the tap";
}

}  // namespace
