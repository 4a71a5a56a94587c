/*
 * Takes the seesaw through whole rides in a scene built from JSON and checks beam angle, pet
 * positions, sounds and ride time after exact numbers of steps. SeesawJson describes the scene,
 * Make loads it and SitOn seats the pets; with both seats taken, StepsToHop carries a test to the
 * next hop. The expected counts rest on 64 steps a second, so another step length or tilt speed
 * changes them. A second suite loads three playground toys that each lack a piece and takes a pet
 * through a full ride on each.
 */
#include "toys/playground/toy_seesaw.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics2d/collider2d.h"
#include "toys/playground/playground_test_support.h"

namespace {

using engine::Vector3;

/// One seat of the test seesaw: `x` along the beam, its seat point 0.3 above its foot, its touch area (which
/// is also its drop target) 1 above its foot.
std::string SeatJson(int index, float x, int side) {
  // The index keeps the ids of the two seats apart within one scene: seat 1 refers to point1,
  // hover1 and drop1, never to a piece of seat 0.
  std::string i = std::to_string(index);
  return R"({"id": "seat)" + i + R"(", "name": "Seat)" + i + R"(", "tag": "Toy", "position": [)" + std::to_string(x) + R"(, 0, 0],
    "components": [{"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]},
      {"type": "ToySeesawBase", "toy_type": "Seesaw", "toySnapPosition": {"ref": "point)" + i + R"("}, "hoverFeedback": {"ref": "hover)" + i + R"("},
       "myCollider": {"ref": "seat)" + i + R"("}, "seesaw": {"ref": "seesaw"}, "side": )" + std::to_string(side) + R"(,
       "colidableColl": {"ref": "drop)" + i + R"("}, "timeInToy": 600}],
    "children": [{"id": "point)" + i + R"(", "name": "Point)" + i + R"(", "position": [0, 0.3, 0]},
      {"id": "hover)" + i + R"(", "name": "Hover)" + i + R"(", "position": [0, 1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
        {"type": "ScaleByZ"}, {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": "seat)" + i + R"("}}]},
      {"id": "drop)" + i + R"(", "name": "Drop)" + i + R"(", "position": [0, 1, 0.1], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
        {"type": "Collideable", "toy": {"ref": "seat)" + i + R"("}}]}]})";
}

/// The seesaw at x 2: a beam 0.5 up with a seat 1.5 to either side; `extra` is added to its component.
std::string SeesawJson(const std::string& extra) {
  // The text in extra lands right behind the seats array, so it has to start with a comma. Both
  // seats are children of the beam and tilt with it, which is why Perch reads the seat point's
  // position afresh at each call.
  return R"({"objects": [{"id": "seesaw", "name": "Seesaw", "position": [2, 0, 0], "components": [
      {"type": "ToySeesaw", "pivotTransform": {"ref": "beam"}, "seats": [{"ref": "seat0"}, {"ref": "seat1"}])" + extra + R"(}],
    "children": [{"id": "beam", "name": "Beam", "position": [0, 0.5, 0], "children": [)" +
         SeatJson(0, -1.5f, -1) + ", " + SeatJson(1, 1.5f, 1) + "]}]}]}";
}

// Make fills seesaw and seats, so it has to run before the helpers that read them.
class ToySeesawTest : public playground::testing::PlaygroundFixture {
 protected:
  void Make(const std::string& extra = "") {
    seesaw = Instantiate(SeesawJson(extra), "Seesaw")->GetComponent<ToySeesaw>();
    seats[0] = seesaw->seats[0].get();
    seats[1] = seesaw->seats[1].get();
    Step();
  }
  /// A pet dropped on seat `index`, once it sits.
  AnimalBehaviour* SitOn(int index, AnimalTypes kind) {
    // Each seat's pet starts at its own place left of the seesaw, x -3 for seat 0 and -4 for seat
    // 1, so two pets do not spawn on top of each other.
    AnimalBehaviour* pet = SpawnPet(kind, {-3.0f - static_cast<float>(index), 0, 0});
    Drop(pet, seats[index]);
    EXPECT_TRUE(StepUntil([&] { return seats[index]->state == ToyState::Equipped; }, 300)) << index;
    return pet;
  }
  float Beam() const { return Signed(seesaw->pivotTransform->transform()->localEulerAngles().z); }
  static float Turn(AnimalBehaviour* pet) { return Signed(pet->transform()->eulerAngles().z); }
  /// Where a seated pet's object is put: 0.6 above its seat point (its first child 0.6 below that).
  Vector3 Perch(int index, float hop = 0) const {
    return seats[index]->toySnapPosition->transform()->position() + Vector3{0, ToySeesaw::SEAT_LIFT + hop, 0};
  }
  /// Physics steps (one per frame) until the next hop starts.
  int StepsToHop() {
    int steps = 0;
    // The cap ends the loop when the beam never moves; a crossing at the default speed takes 961
    // steps, so 5000 leaves ample room and a stuck beam shows up as a wrong count.
    while (!seesaw->midair && steps < 5000) {
      Step();
      ++steps;
    }
    return steps;
  }

  ToySeesaw* seesaw = nullptr;
  ToySeesawBase* seats[2] = {nullptr, nullptr};
};

// Seat 1 is on side +1, the seesaw's own side at the start, so its ride time stands still; seat 0
// on side -1 is the resting seat and its time runs. The beam must not move for either pet alone.
TEST_F(ToySeesawTest, WithOneSeatTakenTheBeamStandsAndOnlyTheRestingSidesRideTimeRuns) {
  Make();
  EXPECT_FLOAT_EQ(seesaw->rot, -15);
  EXPECT_NEAR(Beam(), -15, 1e-3f);
  for (int index : {1, 0}) {
    AnimalBehaviour* pet = SitOn(index, AnimalTypes::cat);
    float timer = seats[index]->equipedTimer;
    // 128 steps are 2 seconds, the gain expected of the resting seat's timer below.
    Step(128);
    EXPECT_NEAR(Beam(), -15, 1e-3f) << "seat " << index << " alone";
    EXPECT_FLOAT_EQ(seesaw->rot, -15);
    EXPECT_TRUE(HeardSounds("SeesawSwings").empty());
    ExpectAt(pet->transform(), Perch(index), "seated, its turning point raised");
    EXPECT_FLOAT_EQ(pet->transform()->GetChild(0)->localPosition().y, -ToySeesaw::SEAT_LIFT);
    EXPECT_FLOAT_EQ(seats[index]->equipedTimer - timer, index == 0 ? 2 : 0)
        << "seat " << index << ": the ride time runs on the resting side (-1) only";
    EXPECT_FALSE(seats[index]->colidableColl->enabled()) << "no drop target while taken";

    // Leaving, the turning point comes down first: the pet sets off from where it is seen.
    Vector3 seen = pet->transform()->position() - Vector3{0, ToySeesaw::SEAT_LIFT, 0};
    // The position seen was taken before this call, because BeginRemove itself lowers the pet and
    // starts the jump from there.
    seats[index]->BeginRemove();
    ExpectAt(pet->transform(), seen, "lowered");
    EXPECT_FLOAT_EQ(pet->transform()->GetChild(0)->localPosition().y, 0);
    EXPECT_FLOAT_EQ(seats[index]->startPos.y, seen.y) << "the jump out starts there";
    EXPECT_TRUE(seats[index]->colidableColl->enabled());
    ASSERT_TRUE(StepUntil([&] { return seats[index]->state == ToyState::Empty; }, 300));
    // The pet is removed so that the next round again has just one pet in the scene.
    engine::DestroyImmediate(pet->gameObject());
  }
}

// Follows one full cycle: the beam rises from -15 to 15, the right pet hops, the side flips, and
// the beam returns for the left pet's hop.
TEST_F(ToySeesawTest, WithBothSeatsTakenTheBeamTiltsTwoDegreesASecondAndTheRisingPetHopsThenTheSideFlips) {
  Make();
  AnimalBehaviour* left = SitOn(0, AnimalTypes::cat);
  AnimalBehaviour* right = SitOn(1, AnimalTypes::bunny);
  // Cleared once both pets sit, so that the clips checked later come from the hops and not from
  // getting on.
  engine::Audio::ClearHistory();
  // The beam takes the angle reached on the step before: -15 + 2 degrees per second.
  Step();
  EXPECT_NEAR(Beam(), -15, 1e-4f);
  Step(64);
  // After 65 steps in all the beam shows the angle of step 64, -15 + 64 / 32 = -13, while rot is
  // already one step further.
  EXPECT_NEAR(Beam(), -13, 1e-4f);
  EXPECT_NEAR(seesaw->rot, -15 + 65 / 32.0f, 1e-4f);
  // Step 960 brings rot to exactly 15, which is not yet past the limit; step 961 goes past it,
  // starts the hop and leaves rot at 15. 65 of these steps have been taken already.
  EXPECT_EQ(StepsToHop(), 961 - 65) << "past 15 degrees after 30 / 2 seconds";
  EXPECT_FLOAT_EQ(seesaw->rot, 15);
  EXPECT_EQ(Clips({"AnimalJump", "SeesawSwings"}), (std::vector<std::string>{"AnimalJump", "SeesawSwings"}));
  EXPECT_FLOAT_EQ(HeardSounds("SeesawSwings")[0].x, 2);
  EXPECT_EQ(Playing(right), "InTheAir");
  EXPECT_EQ(seesaw->JumpingSeat(), seats[1]);

  // The hop: 1 s, 4 x 2 x t x (1 - t) high; the other pet sits.
  Step(32);
  EXPECT_FLOAT_EQ(seesaw->jumpTimer, 0.5f);
  ExpectAt(right->transform(), Perch(1, 2), "at the top of its hop");
  ExpectAt(left->transform(), Perch(0), "the other pet sits");
  EXPECT_FLOAT_EQ(Turn(right), 0) << "no trick queued";
  EXPECT_NEAR(Beam(), 15, 1e-3f) << "the beam stands during the hop";
  // This makes 63 steps of the hop, 63 / 64 of a second, so the pet is still in the air; the next
  // step completes HOP_TIME and lands it.
  Step(31);
  EXPECT_TRUE(seesaw->midair);
  Step();
  EXPECT_FALSE(seesaw->midair);
  EXPECT_EQ(seesaw->side, -1);
  EXPECT_EQ(Playing(right), "Idle");
  ExpectAt(right->transform(), Perch(1), "landed");
  EXPECT_EQ(seesaw->JumpingSeat(), seats[0]);

  // Back the other way: the left pet hops next.
  EXPECT_EQ(StepsToHop(), 961);
  EXPECT_FLOAT_EQ(seesaw->rot, -15);
  EXPECT_EQ(Playing(left), "InTheAir");
  EXPECT_EQ(Clips({"AnimalJump"}).size(), 2u);
}

TEST_F(ToySeesawTest, ATapQueuesOneTrickForTheNextHopALaterTapReplacesItAndNoTrickAnglesMeanNoTurn) {
  // At 60 degrees a second the 30 degrees from limit to limit take 32 steps, and the hop starts on
  // the 33rd, which keeps the rounds short.
  Make(", \"speedMultiplier\": 60");
  AnimalBehaviour* pets[2] = {SitOn(0, AnimalTypes::cat), SitOn(1, AnimalTypes::bunny)};
  StepsToHop();  // the first hop, no tap before it
  while (seesaw->midair) Step();

  struct Case {
    std::vector<std::vector<float>> tricks;  // the trick list at each tap
    float turn;                              // the trick of the hop after those taps
  };
  // Each list holds at most one angle, so the random pick has a known result. The first case taps
  // twice, and 180 must replace 90; the second taps with an empty list.
  for (auto [tricks, turn] : std::initializer_list<Case>{{{{90}, {180}}, 180}, {{{}}, 0}, {{{-360}}, -360}}) {
    // The side flips after each hop, so the hopping pet is looked up anew in every round.
    AnimalBehaviour* hopper = pets[seesaw->side > 0 ? 1 : 0];
    AnimalBehaviour* other = pets[seesaw->side > 0 ? 0 : 1];
    for (const auto& list : tricks) {
      seesaw->trickRotations = list;
      // The tap goes to the pet that stays seated, yet the trick belongs to the other one: the
      // queue is the seesaw's, not the tapped pet's.
      Tap(other->transform()->position() + Vector3{0, 0.3f, 0});
      ASSERT_FALSE(seesaw->midair) << "tapped before the hop";
    }
    for (ToySeesawBase* seat : seats) {
      EXPECT_GE(seat->equipedTimer, 0) << "a tap restarts a seated pet's time in its first second";
      // The restart point lies below 1 second; the three extra frames leave room for the time that
      // runs on while the tap is played out.
      EXPECT_LT(seat->equipedTimer, 1 + 3 / 64.0f);
    }
    EXPECT_FLOAT_EQ(seesaw->queuedTrickRotation, turn);
    StepsToHop();
    EXPECT_FLOAT_EQ(seesaw->trickRotation, turn);
    EXPECT_FLOAT_EQ(seesaw->queuedTrickRotation, 0) << "used up";
    Step(16);
    // 16 steps are a quarter of the hop, so a trick of 180 has turned the pet 45 degrees and one
    // of -360 has turned it -90.
    EXPECT_NEAR(Turn(hopper), Signed(turn * 16 / 64), 1e-3f) << turn;
    while (seesaw->midair) Step();
    // The 180 trick is the telling case: its turn ends upside down, so only a reset on landing
    // brings the pet back to 0.
    EXPECT_FLOAT_EQ(Turn(hopper), 0) << "upright after the hop";
  }
}

TEST_F(ToySeesawTest, ATapWithASeatFreeSwellsTheFirstFreeSeat) {
  // With a single angle other than 0 in the list, a trick queued by mistake would show in the last
  // check.
  Make(", \"trickRotations\": [360]");
  // A touch handed to the seesaw by seat 1.
  seats[1]->OnTouch(std::make_shared<PipTouch>(0.0f, 0.0f, camera));
  EXPECT_TRUE(seats[0]->hoverFeedback->hovering) << "seat 0 is free";
  EXPECT_FALSE(seats[1]->hoverFeedback->hovering);
  SitOn(0, AnimalTypes::cat);
  seats[0]->OnTouch(std::make_shared<PipTouch>(0.0f, 0.0f, camera));
  EXPECT_TRUE(seats[1]->hoverFeedback->hovering) << "then seat 1";
  EXPECT_FLOAT_EQ(seesaw->queuedTrickRotation, 0) << "no trick while a seat is free";
}

}  // namespace

namespace {

class PlaygroundBadContentTest : public playground::testing::PlaygroundFixture {};

// Content that lacks a piece: one log line naming the toy, and the rest of the toy still works.
TEST_F(PlaygroundBadContentTest, AToyMissingAPieceSaysSoOnceAndGoesOnWithoutIt) {
  struct Case {
    const char* json;
    const char* toy;      // the seat toy a pet is dropped on
    const char* warning;
  };
  for (auto [json, toy, warning] : std::initializer_list<Case>{
           {R"({"objects": [{"id": "s", "name": "OneSeatSeesaw", "components": [{"type": "ToySeesaw", "seats": [{"ref": "a"}]}],
               "children": [{"id": "a", "name": "SeatA", "position": [0, 0, 0], "components": [
                 {"type": "ToySeesawBase", "toySnapPosition": {"ref": "ap"}, "seesaw": {"ref": "s"}, "side": -1, "timeInToy": 600}],
                 "children": [{"id": "ap", "name": "PointA", "position": [0, 0.3, 0]}]}]}]})",
            "SeatA", "ToySeesaw: OneSeatSeesaw needs two seats, it has 1; it does not move"},
           {R"({"objects": [{"id": "p", "name": "BarePlane", "components": [
               {"type": "ToyPlane", "toySnapPosition": {"ref": "pp"}, "timeInToy": 600}],
               "children": [{"id": "pp", "name": "PlaneSeat", "position": [0, 1, 0]}]}]})",
            "BarePlane", "ToyPlane: BarePlane has no skeleton (spineObject); it flies without its animations"},
           {R"({"objects": [{"id": "b", "name": "EmptyPit", "components": [
               {"type": "ToyBallPit", "toySnapPosition": {"ref": "bp"}, "ballCount": 8, "timeInToy": 600}],
               "children": [{"id": "bp", "name": "PitSeat", "position": [0, 0.5, 0]}]}]})",
            "EmptyPit", "ToyBallPit: EmptyPit has no ball template (ballPrefab); it stays empty"}}) {
    // Cleared before loading, so that the counts below cover this toy alone.
    engine::Log::ClearHistory();
    engine::GameObject* go = Instantiate(json, "Bad");
    Step();
    EXPECT_EQ(Warnings(), 1) << warning;
    EXPECT_TRUE(LogContains(warning)) << warning;
    auto* seat = engine::GameObject::Find(toy)->GetComponent<ToyBase>();
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-3, 0, 0});
    // The pet is put on directly because these scenes have no colliders to drop it on.
    seat->EquipToy(pet, false);
    EXPECT_TRUE(StepUntil([&] { return seat->state == ToyState::Equipped; }, 300)) << toy;
    seat->OnTouch(std::make_shared<PipTouch>(0.0f, 0.0f, camera));
    Step(64);
    EXPECT_EQ(seat->state, ToyState::Equipped) << toy;
    seat->BeginRemove();
    EXPECT_TRUE(StepUntil([&] { return seat->state == ToyState::Empty; }, 300)) << toy;
    // Still one warning after a ride, a touch and the way out: the missing piece is not reported
    // again each time it is needed.
    EXPECT_EQ(Warnings(), 1) << toy;
    engine::DestroyImmediate(pet->gameObject());
    engine::DestroyImmediate(go);
  }
}

}  // namespace
