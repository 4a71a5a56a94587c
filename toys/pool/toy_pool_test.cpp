/*
 * Sends pets through the pool, its pillow and its diving board and checks positions, clips, sounds
 * and log lines frame by frame. The tests that need the small set build it with MakePoolSet, drop
 * or bump pets onto a toy, advance time with Step and then read the toys' own fields. The three
 * toys refer to each other, so one test may follow a pet from the board by way of the pillow or
 * straight into the pool. One second is 64 frames, and a jump uses up its first frame inside the
 * drop itself, which is why several frame counts are one off a round number.
 */
#include "toys/pool/toy_pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/random.h"
#include "foundation/mathf_extensions.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "toys/pool/toy_pool_pillow.h"
#include "toys/pool/toy_pool_trampoline.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

// The lane runs from POOL_X − 2 = 1 to POOL_X + 3 = 6, so its middle is 3.5 and not the pool's own
// x. The offsets are repeated in MakePoolSet, and the two places have to change together.
constexpr float POOL_X = 3;
constexpr float POOL_DEPTH = 2;
constexpr float LANDING_X = 3.5f;  // the pool's x + the mean of its lane offsets (−2, +3)
constexpr float LANE_LEFT = 1;
constexpr float LANE_RIGHT = 6;
constexpr float PILLOW_X = -2;
constexpr float BOARD_X = -6;
constexpr int JUMP_FRAMES = 64;  // a jump lasts 1 s

/// One toy of the set: its root carries the `FakeToy` of its kind and the component; a thin contact box
/// with the relay, a touch area with its hover highlight and a landing marker are children.
std::string SetToy(const std::string& id, const char* type, const char* kind, float x, float width,
                   const std::string& fields, const std::string& children = "") {
  // The child ids are built from the toy's id: "pool" gives poolLanding, poolBody and poolHover,
  // and the refs in MakePoolSet rely on that pattern. `fields` and `children` are pasted straight
  // after an existing JSON member, so a non-empty one has to begin with a comma.
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "tag": "Toy", "position": [)" + std::to_string(x) +
         ", 0, " + std::to_string(POOL_DEPTH) + R"(],
    "components": [{"type": "FakeToy", "toy_type": ")" + kind + R"(", "useHoverFeedback": false},
      {"type": ")" + type + R"(", "toyBase": {"ref": ")" + id + R"("}, "hoverFeedback": {"ref": ")" + id + R"(Hover"},
       "collisionDetector": {"ref": ")" + id + R"(Body"})" + fields + R"(}],
    "children": [
      {"id": ")" + id + R"(Landing", "name": "Landing", "position": [0, 0.5, 0]},
      {"id": ")" + id + R"(Body", "name": "Body", "components": [
        {"type": "BoxCollider", "size": [)" + std::to_string(width) + R"(, 1, 0.2], "center": [0, 0.5, 0]},
        {"type": "CollisionDetector"}]},
      {"id": ")" + id + R"(Hover", "name": "Hover", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider2D", "size": [)" + std::to_string(width) + R"(, 2]}, {"type": "ScaleByZ"},
        {"type": "HoverFeedback"}, {"type": "Touchable", "touchableType": "Toy", "toy": {"ref": ")" + id + R"("}}]})" +
         children + "]}";
}

// Holds the three toys of one set and the helpers that read them. A test that wants the small set
// calls MakePoolSet before it touches pool_, pillow_ or board_.
class PoolSetTest : public toys::testing::ToyFixture {
 protected:
  // The base fixture is set up first. The skeleton is registered under the name that MakePoolSet's
  // pillow asks for, so it has to exist before a set is built. Its jump-off clip lasts 0.5 s, or
  // 32 frames, which is shorter than the 64 frames of a jump.
  void SetUp() override {
    ToyFixture::SetUp();
    engine::SkeletonData::FromText("TestPillow", R"({"bones": [{"name": "root"}], "animations": {
      "idle empty": {"duration": 1}, "roll left to right": {"duration": 0.5}, "idle right side": {"duration": 1},
      "jump on left side occupied": {"duration": 0.5}, "jump off right side empty": {"duration": 0.5}}})");
  }

  /// The pool (lane 1 to 6 around x 3, landing at x 3.5), the pillow at x −2 and the board at x −6, all at
  /// depth 2 and linked together (the pillow without its pool when `pillowHasPool` is false).
  void MakePoolSet(bool pillowHasPool = true) {
    // The offsets −2 and +3 around x 3 put the lane's ends at 1 and 6.
    std::string pool = SetToy("pool", "ToyPool", "Pool", POOL_X, 5,
                              R"(, "poolJumpInPosition": {"ref": "poolLanding"}, "swimPosLeftOffset": -2,
                                 "swimPosRightOffset": 3, "pillowItem": {"ref": "pillow"}, "trampolineItem": {"ref": "board"})");
    // The link to the pool is the optional last field. Without it the pillow still knows the
    // board, and its launches have nowhere to go.
    std::string pillow = SetToy("pillow", "ToyPoolPillow", "PoolPillow", PILLOW_X, 2,
                                std::string(R"(, "jumpInPosition": {"ref": "pillowLanding"}, "skelAnim": {"ref": "pillowSkin"},
                                   "trampolineItem": {"ref": "board"})") +
                                    (pillowHasPool ? R"(, "poolItem": {"ref": "pool"})" : ""),
                                R"(, {"id": "pillowSkin", "name": "Skin", "components": [
                                   {"type": "SkeletonAnimation", "skeletonDataAsset": "TestPillow",
                                    "startingAnimation": "idle empty", "startingLoop": true}]})");
    // The plank is both the animator and the transform a riding pet is attached to. "Still" lasts
    // 1/64 s, a single frame, so the board looks at "Jumping" again almost at once and starts
    // bouncing without a noticeable delay. "Bounce" fires its event at 0.25 s of each 0.5 s pass,
    // which gives six events in 3 s: 0.25, 0.75 and so on up to 2.75.
    std::string board = SetToy("board", "ToyPoolTrampoline", "PoolTrampoline", BOARD_X, 2,
                               R"(, "jumpInPosition": {"ref": "boardLanding"}, "animator": {"ref": "plank"},
                                  "parentTransform": {"ref": "plank"}, "poolItem": {"ref": "pool"}, "pillowItem": {"ref": "pillow"})",
                               R"(, {"id": "plank", "name": "Plank", "position": [0, 0.5, 0], "components": [
                                  {"type": "Animator", "defaultState": "Still", "clips": [
                                    {"name": "Still", "length": 0.015625, "nextBy": {"parameter": "Jumping", "states": {"0": "Still", "1": "Bounce"}}},
                                    {"name": "Bounce", "length": 0.5, "events": [{"time": 0.25, "function": "AnimalBoardBounce"}],
                                     "nextBy": {"parameter": "Jumping", "states": {"0": "Still", "1": "Bounce"}}}]}]})");
    // The three toys go into one document because they refer to each other by id in both
    // directions, so none of them could be built first with its links complete.
    engine::GameObject* set =
        Instantiate(R"({"objects": [{"name": "PoolSet", "children": [)" + pool + ", " + pillow + ", " + board + "]}]}", "PoolSet");
    pool_ = set->transform()->Find("pool")->gameObject()->GetComponent<ToyPool>();
    pillow_ = set->transform()->Find("pillow")->gameObject()->GetComponent<ToyPoolPillow>();
    board_ = set->transform()->Find("board")->gameObject()->GetComponent<ToyPoolTrampoline>();
  }

  // The default tolerance fits a position worked out in a few float operations. The pillow's roll
  // passes 1e-4 because it adds up 101 small steps.
  static void ExpectAt(AnimalBehaviour* pet, Vector3 at, const std::string& what, float tolerance = 1e-5f) {
    Vector3 p = pet->transform()->position();
    EXPECT_NEAR(p.x, at.x, tolerance) << what;
    EXPECT_NEAR(p.y, at.y, tolerance) << what;
    EXPECT_NEAR(p.z, at.z, tolerance) << what;
  }
  // The floor rises with depth, so x and z are enough to give a point on it.
  static Vector3 Floor(float x, float z) { return {x, World::FloorY(z), z}; }
  // Gives an empty string when track 0 has no entry or no animation, so a comparison with a clip
  // name fails cleanly instead of dereferencing null.
  std::string Pillow() const {
    engine::TrackEntryPtr e = pillow_->skelAnim->state()->GetCurrent(0);
    return e && e->animation() ? e->animation()->name : "";
  }
  /// The clips of the pool set's sounds (the jumps' and its own) among `heard`.
  static std::vector<std::string> Clips(const std::vector<Heard>& heard) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // The jump's own clip lacks the prefix and is named separately. The order of `heard` is kept,
    // which lets tests compare whole sequences.
    for (const auto& h : heard)
      if (h.clip.rfind("Pool", 0) == 0 || h.clip == "AnimalJump") out.push_back(h.clip);
    return out;
  }
  /// Where a pet that jumped out from `from` towards `to` is after the jump's first frame.
  static Vector3 FirstFrameOfJump(Vector3 from, Vector3 to) {
    // One frame is 1/64 of the one-second jump, so the pet has already left `from` by that share
    // of the way, plus a little of the arc's height.
    return Pipwick::MathfExtensions::Parabola(from, to, PoolSetToy::JUMP_HEIGHT, 1.0f / 64);
  }
  /// The warnings and errors written since the log was last cleared, less the small house's own (it has
  /// no gift box template).
  static std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    // Warnings and errors are returned alike, so a test that cares about the difference has to
    // look at the entry's type itself.
    for (const auto& e : engine::Log::History())
      if ((e.type == engine::LogType::Warning || e.type == engine::LogType::Error) && e.text.rfind("World: ", 0) != 0)
        out.push_back(e.text);
    return out;
  }
  /// Frames until `done`, at most `max`.
  int FramesUntil(const std::function<bool()>& done, int max = 4000) {
    // The condition is tested before the first step, so a condition that already holds gives 0.
    // When it is not met the result is `max`, which makes a comparison with the expected count
    // fail instead of hanging the test.
    int frames = 0;
    while (!done() && frames < max) {
      Step();
      ++frames;
    }
    return frames;
  }
  /// A pet rides the pillow, rolled into its spot.
  AnimalBehaviour* Passenger(Vector3 at = {0, 0, 0.8f}) {
    // Waits for the landing and for the end of the roll, because the pillow takes a second pet
    // just when the first lies in its spot. The jump's 64 frames and the roll's 101 steps fit well
    // inside the limit of 400.
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, at);
    Drop(pet, pillow_->toyBase.get());
    StepUntil([&] { return pillow_->loadedAnimal.get() == pet && !pillow_->rollingRoutine.IsRunning(); }, 400);
    return pet;
  }

  // Null until MakePoolSet has run. The pointers do not own the toys, which belong to the scene.
  ToyPool* pool_ = nullptr;
  ToyPoolPillow* pillow_ = nullptr;
  ToyPoolTrampoline* board_ = nullptr;
};

// --- the shared rules ---

TEST_F(PoolSetTest, APetNearTheLandingDepthReturnsBufferedInFrontOfItAnyOtherWhereItWasTakenBothOnTheFloor) {
  struct Case {
    float depth;
    float returnDepth;
  };
  // Landing depth 1: closer than 1.5 in depth either way returns at −0.5.
  for (auto [depth, returnDepth] : std::initializer_list<Case>{
           {0.2f, -0.5f}, {3, 3}, {1, -0.5f}, {2.4f, -0.5f}, {2.5f, 2.5f}, {-0.4f, -0.5f}, {-0.5f, -0.5f}, {-1, -1}}) {
    // The limit itself counts as far enough: depth 2.5 is exactly 1.5 from the landing depth 1 and
    // stays 2.5, while 2.4 is 1.4 away and becomes 1 − 1.5 = −0.5. The height 1.7 that goes in is
    // dropped, and x passes through unchanged.
    Vector3 back = PoolSetToy::ReturnPoint({4, 1.7f, depth}, 1);
    EXPECT_FLOAT_EQ(back.x, 4) << depth;
    EXPECT_FLOAT_EQ(back.z, returnDepth) << depth;
    EXPECT_FLOAT_EQ(back.y, returnDepth / World::FLOOR_SLOPE) << depth << ": the floor height of the return depth";
  }
}

TEST_F(PoolSetTest, SwimmersLandInTheMiddleOfTheLaneAtTheMarkersHeightAndDepth) {
  MakePoolSet();
  Vector3 landing = pool_->LandingPoint();
  EXPECT_FLOAT_EQ(landing.x, LANDING_X);
  EXPECT_FLOAT_EQ(landing.y, 0.5f);
  EXPECT_FLOAT_EQ(landing.z, POOL_DEPTH);
}

TEST_F(PoolSetTest, ThePackagedPoolSetIsLinkedTogetherAndItsPillowHasItsAnimations) {
  engine::GameObject* set = engine::Content::Instantiate(engine::Prefab::Load("ToyPool"), Vector3{20, 0, 1});
  ASSERT_NE(set, nullptr);
  auto* pool = set->GetComponentInChildren<ToyPool>();
  auto* pillow = set->GetComponentInChildren<ToyPoolPillow>();
  auto* board = set->GetComponentInChildren<ToyPoolTrampoline>();
  // The links are read through these pointers below, so the test stops here if one of the toys is
  // absent.
  ASSERT_TRUE(pool && pillow && board);
  EXPECT_EQ(pool->pillowItem.get(), pillow);
  EXPECT_EQ(pool->trampolineItem.get(), board);
  EXPECT_EQ(pillow->poolItem.get(), pool);
  EXPECT_EQ(board->poolItem.get(), pool);
  EXPECT_EQ(board->pillowItem.get(), pillow);
  for (PoolSetToy* toy : std::initializer_list<PoolSetToy*>{pool, pillow, board}) {
    ASSERT_TRUE(toy->toyBase) << toy->gameObject()->name();
    // Checks the way back: the relay has to hold the toy itself, or contacts would reach nothing.
    EXPECT_EQ(toy->collisionDetector->collisionDetectable.get(), toy) << toy->gameObject()->name();
    EXPECT_TRUE(toy->hoverFeedback) << toy->gameObject()->name();
  }
  EXPECT_EQ(pool->toyBase->toy_type(), ToyType::Pool) << "the pool's cooldown is against pools";
  ASSERT_TRUE(pillow->skelAnim && pillow->skelAnim->valid());
  // These are the five names that SetUp gives the small skeleton. The pillow tests run on that
  // one, so the packaged skeleton has to answer to the same names for their results to carry over.
  for (const char* name : {"idle empty", "roll left to right", "idle right side", "jump on left side occupied",
                           "jump off right side empty"})
    EXPECT_NE(pillow->skelAnim->skeleton()->data().FindAnimation(name), nullptr) << name;
  ASSERT_TRUE(board->animator && board->parentTransform);
  // The bounce sound hangs on an event of this clip, so a clip that is absent or has no length
  // would leave the board silent.
  EXPECT_GT(board->animator->ClipLength("Bounce"), 0);
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// --- the pool ---

TEST_F(PoolSetTest, ASwimJumpsInForASecondSwimsItsLengthsAndJumpsOutAtTheDrawnEndToWalkOffWithItsCooldown) {
  MakePoolSet();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-1, 0, 0.8f});
  // The number of lengths is drawn during the drop, so the seed is set just before it. A random
  // draw added between the two lines would change the number expected below.
  engine::Random::InitState(11);
  Drop(pet, pool_->toyBase.get());
  ASSERT_EQ(pool_->swimmingAnimal.get(), pet);
  EXPECT_EQ(pet->State, AnimalState::InToy);
  EXPECT_EQ(pet->activeToy(), pool_->toyBase.get());
  EXPECT_FALSE(pet->shadow->gameObject()->activeSelf()) << "no shadow in the water";
  EXPECT_TRUE(pool_->JumpInRunning());
  EXPECT_EQ(Playing(pet), "InTheAir") << "it takes off at once";
  const int lengths = pool_->swimLoopAmount;
  EXPECT_EQ(lengths, 2) << "the draw of this seed";
  double tookOff = engine::Time::time();

  // With the frame taken in the drop, 31 steps make 32 of 64. The midpoint of the line is (1.25,
  // 0.25, 1.4), and the arc adds its full height of 1 there.
  Step(JUMP_FRAMES / 2 - 1);  // the take-off was the jump's first frame
  ExpectAt(pet, {(-1 + LANDING_X) / 2, (0 + 0.5f) / 2 + 1, (0.8f + POOL_DEPTH) / 2}, "halfway: 1 above the line");
  // This completes frame 64 of the jump. The pet is at the landing point, but the landing is
  // handled on the following step, so the swim has not started yet.
  Step(JUMP_FRAMES / 2);
  EXPECT_FALSE(pool_->isSwimming);
  Step();
  ASSERT_TRUE(pool_->isSwimming) << "landed 1 s after the take-off";
  EXPECT_FALSE(pool_->JumpInRunning());
  ExpectAt(pet, {LANDING_X, 0.5f, POOL_DEPTH}, "in the middle of the lane");
  EXPECT_EQ(Playing(pet), "SwimRight");
  EXPECT_EQ(Clips(HeardSounds()), (std::vector<std::string>{"AnimalJump", "PoolJumpIn", "PoolSwimming"}));
  for (const Heard& h : HeardSounds()) EXPECT_FLOAT_EQ(h.x, POOL_X) << h.clip << " at the pool's x";
  // The steps since the take-off are 31 + 32 + 1 = 64, exactly one second.
  EXPECT_DOUBLE_EQ(HeardSounds("PoolJumpIn")[0].time - tookOff, 1);
  ASSERT_TRUE(pool_->swimmingAS);
  EXPECT_TRUE(pool_->swimmingAS->loop());

  Step(64);
  ExpectAt(pet, {LANDING_X + 1, 0.5f, POOL_DEPTH}, "one unit in one second");
  // 2.5 to the right end, 5 back to the left one: out after 7.5 s at x 1.
  std::vector<std::string> turns;
  // The second swum just above is counted in. Adding 1/64 is exact in binary, so the sum can be
  // compared without a tolerance.
  double swam = 1;
  while (pool_->isSwimming && swam < 30) {
    std::string before = Playing(pet);
    Step();
    swam += FRAME;
    // A change of clip counts as a turn just while the swim lasts. Otherwise the switch to the
    // jump-out clip would be listed too.
    if (pool_->isSwimming && Playing(pet) != before) turns.push_back(Playing(pet));
  }
  EXPECT_DOUBLE_EQ(swam, 7.5);
  EXPECT_EQ(turns, (std::vector<std::string>{"SwimLeft"})) << "it turns at the end";
  // The pet was taken at depth 0.8, which is 1.2 from the landing depth 2 and so closer than 1.5.
  // It therefore returns at 2 − 1.5 = 0.5 and not at 0.8.
  Vector3 back = Floor(-1, POOL_DEPTH - 1.5f);
  // The step that ends the swim also plays the first frame of the jump out, so the pet is already
  // 1/64 of the way along.
  ExpectAt(pet, FirstFrameOfJump({LANE_LEFT, 0.5f, POOL_DEPTH}, back), "out from the end of its last length");
  EXPECT_TRUE(pet->shadow->gameObject()->activeSelf());
  EXPECT_EQ(Playing(pet), "Squat");
  EXPECT_FALSE(pool_->swimmingAnimal);
  EXPECT_FALSE(pool_->swimmingAS) << "the loop ends with the swim";
  ASSERT_EQ(HeardSounds("PoolJumpOut").size(), 1u);

  // These steps bring the jump out to its frame 64 of 64. The pet is handed back to walking on the
  // step after that, just as landing in the water takes one more step.
  Step(JUMP_FRAMES - 1);
  EXPECT_EQ(pet->State, AnimalState::InToy);
  Step();
  ExpectAt(pet, back, "back at its return point, on the floor");
  EXPECT_EQ(pet->State, AnimalState::Walking);
  EXPECT_FALSE(pet->rb->isKinematic());
  EXPECT_EQ(HeardSounds("PoolGroundLand").size(), 1u);
  EXPECT_FLOAT_EQ(HeardSounds("PoolGroundLand")[0].x, POOL_X);
  EXPECT_EQ(pet->coolDownTimer->timerObject.get(), pool_->gameObject());
  EXPECT_FLOAT_EQ(pet->coolDownTimer->assignedTime, 2.5f);

  // The cooldown keeps it out for 2.5 s; then it may swim again.
  Step(100);
  Drop(pet, pool_->toyBase.get());
  EXPECT_FALSE(pool_->swimmingAnimal) << "refused while its cooldown runs";
  // 100 + 60 frames are 160, which is 2.5 s at 64 frames a second, so the cooldown has just run
  // out.
  Step(60);
  Drop(pet, pool_->toyBase.get());
  EXPECT_EQ(pool_->swimmingAnimal.get(), pet);
}

TEST_F(PoolSetTest, ASwimEndsAtTheEndWhereItsDrawnNumberOfLengthsRunsOut) {
  MakePoolSet();
  struct Case {
    int lengths;
    float outAt;
    double seconds;
  };
  int n = 0;
  for (auto [lengths, outAt, seconds] : std::initializer_list<Case>{{2, LANE_LEFT, 7.5}, {3, LANE_RIGHT, 12.5}, {4, LANE_LEFT, 17.5}}) {
    // Each case uses a new pet, because the last one would still carry its cooldown against the
    // pool.
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {-1.0f - n++, 0, 0.8f});
    Drop(pet, pool_->toyBase.get());
    ASSERT_EQ(pool_->swimmingAnimal.get(), pet) << lengths;
    // The drop has already drawn a number, so it is overwritten afterwards. The first length is
    // the half lane of 2.5 and each further one the full 5: three lengths take 2.5 + 5 + 5 = 12.5
    // s. Starting to the right, an even number ends at the left end and an odd one at the right.
    pool_->swimLoopAmount = lengths;
    StepUntil([&] { return pool_->isSwimming; }, 100);
    double swam = 0;
    while (pool_->isSwimming && swam < 30) {
      Step();
      swam += FRAME;
    }
    EXPECT_DOUBLE_EQ(swam, seconds) << lengths;
    // The return point that the pool keeps for this pet, towards which the jump out is heading.
    Vector3 back = pool_->beginPos;
    ExpectAt(pet, FirstFrameOfJump({outAt, 0.5f, POOL_DEPTH}, back), "out from the end of its last length");
    StepUntil([&] { return pet->State == AnimalState::Walking; }, 100);
    // Out of the way of the next drop.
    engine::Destroy(pet->gameObject());
    Step(2);
  }
}

TEST_F(PoolSetTest, ADroppedPetReplacesTheSwimmerAtOnceAndEachLandsAtItsOwnReturnPoint) {
  MakePoolSet();
  AnimalBehaviour* first = SpawnPet(AnimalTypes::cat, {-1, 0, 0.8f});
  AnimalBehaviour* second = SpawnPet(AnimalTypes::deer, {7, 0, 4});
  Drop(first, pool_->toyBase.get());
  StepUntil([&] { return pool_->isSwimming; }, 100);
  Step(32);
  engine::Audio::ClearHistory();
  // Read before the drop, since the drop itself already moves the swimmer by the first frame of
  // its jump out.
  Vector3 from = first->transform()->position();
  Vector3 secondFrom = second->transform()->position();  // it has walked a little
  // Makes sure the second pet was taken at least 1.5 away in depth. Any closer and it would come
  // back in front of the pool, and the last check of this test would not hold.
  ASSERT_GE(std::fabs(secondFrom.z - POOL_DEPTH), 1.5f);

  Drop(second, pool_->toyBase.get());
  EXPECT_EQ(pool_->swimmingAnimal.get(), second);
  EXPECT_TRUE(pool_->jumpOutRoutine.IsRunning()) << "the swimmer leaves at once";
  EXPECT_TRUE(pool_->JumpInRunning());
  // The swimmer's exit is heard before the two jump sounds, so the pool sends the old pet off
  // before it takes the new one in.
  EXPECT_EQ(Clips(HeardSounds()), (std::vector<std::string>{"PoolJumpOut", "AnimalJump", "AnimalJump"}));
  EXPECT_TRUE(first->shadow->gameObject()->activeSelf());
  Step();
  // Two frames of the jump have passed, one in the drop and one in the step, hence 2/64 of the way
  // to x −1.
  EXPECT_NEAR(first->transform()->position().x, from.x + (-1 - from.x) * 2 / 64, 1e-4) << "it jumps from where it swam";
  Step(JUMP_FRAMES - 1);
  ExpectAt(first, Floor(-1, POOL_DEPTH - 1.5f), "the first pet at its own return point");
  EXPECT_EQ(first->State, AnimalState::Walking);
  ExpectAt(second, {LANDING_X, 0.5f, POOL_DEPTH}, "the second pet in the water");
  EXPECT_EQ(second->State, AnimalState::InToy);
  EXPECT_TRUE(pool_->isSwimming);
  EXPECT_EQ(Playing(second), "SwimRight");

  // The second pet, taken far in front of the pool, comes back where it was taken.
  pool_->swimLoopAmount = 1;
  // One length from the middle to the right end is 2.5 units, or 160 frames, and the jump out adds
  // 64, so the limit of 400 leaves room.
  StepUntil([&] { return second->State == AnimalState::Walking; }, 400);
  ExpectAt(second, Floor(secondFrom.x, secondFrom.z), "the second pet at its own return point");
}

TEST_F(PoolSetTest, APetThatBumpsIntoThePoolSwimsButNotWhileTheLaneIsTakenOrBeingJumpedInto) {
  MakePoolSet();
  // Fills in the pet's object and collider by hand, so a contact can be sent through the relay at
  // a chosen moment without relying on physics.
  auto contact = [](AnimalBehaviour* pet) {
    engine::Collision c;
    c.gameObject = pet->gameObject();
    c.collider = pet->myCollider.get();
    return c;
  };
  AnimalBehaviour* walker = SpawnPet(AnimalTypes::cat, {-1, 0, 0.8f});
  AnimalBehaviour* other = SpawnPet(AnimalTypes::deer, {8, 0, 0.8f});
  AnimalBehaviour* flung = SpawnPet(AnimalTypes::cow, {9, 0, 0.8f});
  // The pool tells a flung pet from a walking one by this mark. It is set before the contact
  // because the refusal is decided at that moment.
  flung->interact_type = InteractionTypes::StrongSwipe;
  pool_->collisionDetector->OnCollisionEnter(contact(flung));
  EXPECT_FALSE(pool_->swimmingAnimal) << "a flung pet bounces off";
  pool_->collisionDetector->OnCollisionEnter(contact(walker));
  ASSERT_EQ(pool_->swimmingAnimal.get(), walker) << "through the relay";
  pool_->collisionDetector->OnCollisionEnter(contact(other));
  EXPECT_EQ(pool_->swimmingAnimal.get(), walker) << "not while it jumps in";
  StepUntil([&] { return pool_->isSwimming; }, 100);
  pool_->collisionDetector->OnCollisionEnter(contact(other));
  EXPECT_EQ(pool_->swimmingAnimal.get(), walker) << "not while a pet swims";
  // A swipe on the swimmer does not end the swim; a tap makes the interaction effect above it.
  pool_->toyBase->BeginRemove();
  pool_->OnTouch(nullptr);
  Step();
  EXPECT_TRUE(pool_->isSwimming);
  engine::GameObject* fx = engine::GameObject::Find("ToyInteractFX");
  ASSERT_NE(fx, nullptr);
  // The effect starts at the swimmer's height of 0.5 plus the toy's own offset. The tolerance
  // leaves room for what one step may move it.
  EXPECT_NEAR(fx->transform()->position().y, 0.5f + PoolSetToy::TOUCH_FX_HEIGHT, 0.02f);
}

// --- the pillow ---

TEST_F(PoolSetTest, APetAloneOnThePillowRollsOverOnceIntoItsSpotAndJumpsIntoThePoolAfterTenSeconds) {
  MakePoolSet();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0.8f});
  EXPECT_EQ(Pillow(), "idle empty");
  Drop(pet, pillow_->toyBase.get());
  // Hovering is switched off as soon as a pet is on its way and comes back when it has rolled into
  // its spot.
  EXPECT_FALSE(pillow_->hoverFeedback->canHover);
  Step(JUMP_FRAMES - 1);
  ExpectAt(pet, {PILLOW_X, 0.5f, POOL_DEPTH}, "on the pillow's landing side (the jump's last frame)");
  Step();
  ASSERT_EQ(pillow_->loadedAnimal.get(), pet) << "and the roll begins on the next";
  EXPECT_TRUE(pillow_->rollingRoutine.IsRunning());
  EXPECT_EQ(Clips(HeardSounds()), (std::vector<std::string>{"AnimalJump", "PoolPillowLand", "PoolPillowRoll"}));
  EXPECT_EQ(Pillow(), "roll left to right");
  EXPECT_EQ(Playing(pet), "InTheAir");

  // 1.5 units a second, one turn (clockwise, about the pet's centre) over the 2.35 of the roll.
  Step(49);
  const float step = 1.5f / 64;
  // 50 steps cover 50 × 1.5 / 64 = 1.17 of the 2.35 units, close to half a turn at about 179.5
  // degrees. Clockwise is negative, so the angle read back is 360 minus that.
  float turned = 50 * step / 2.35f * 360;
  float z = pet->transform()->eulerAngles().z;
  EXPECT_NEAR(360 - z, turned, 0.01f) << "turned clockwise by its share of the roll";
  // 2.35 / (1.5 / 64) is 100.3, so the roll needs 101 steps. 50 are done and 51 remain, and one
  // more frame passes before the routine stops running.
  int frames = FramesUntil([&] { return !pillow_->rollingRoutine.IsRunning(); });
  EXPECT_EQ(frames, 52) << "101 steps of 1.5 / 64 (2.35 / 1.5 s), the last one cut to what is left";
  ExpectAt(pet, {PILLOW_X + 2.35f, 0.5f, POOL_DEPTH}, "2.35 further on", 1e-4f);
  EXPECT_NEAR(pet->transform()->eulerAngles().z, 0, 1e-3) << "upright again";
  EXPECT_EQ(Pillow(), "idle right side");
  EXPECT_TRUE(pillow_->hoverFeedback->canHover);

  // The ten seconds are counted from the end of the roll, not from the landing.
  frames = FramesUntil([&] { return pool_->swimmingAnimal.get() == pet; });
  EXPECT_EQ(frames, 640) << "10 s on the pillow";
  EXPECT_FALSE(pillow_->loadedAnimal);
  EXPECT_EQ(Pillow(), "jump off right side empty");
  EXPECT_TRUE(pool_->JumpInRunning());
  Step(JUMP_FRAMES);
  EXPECT_TRUE(pool_->isSwimming);
  StepUntil([&] { return Pillow() == "idle empty"; }, 64);
  EXPECT_EQ(Pillow(), "idle empty") << "the empty pillow idles once its jump-off has played";
}

TEST_F(PoolSetTest, ASecondPetLandingOnThePillowCatapultsThePassengerIntoThePoolAndRollsASecondLater) {
  MakePoolSet();
  AnimalBehaviour* passenger = Passenger();
  AnimalBehaviour* newcomer = SpawnPet(AnimalTypes::deer, {-4, 0, 0.8f});
  // Drops the sounds of the passenger's own landing and roll, so the sequence below and the wait
  // for the next roll see just the newcomer's.
  engine::Audio::ClearHistory();
  // A pillow with a passenger lying in its spot still takes one more pet, since that landing is
  // what launches the passenger. It refuses while a pet jumps on or waits to roll.
  ASSERT_TRUE(pillow_->CanStartInteraction());
  Drop(newcomer, pillow_->toyBase.get());
  ASSERT_TRUE(pillow_->JumpInRunning());
  Step(JUMP_FRAMES);
  EXPECT_EQ(pool_->swimmingAnimal.get(), passenger) << "catapulted on the newcomer's landing";
  EXPECT_TRUE(pool_->JumpInRunning());
  EXPECT_EQ(pillow_->loadedAnimal.get(), newcomer);
  EXPECT_EQ(Pillow(), "jump on left side occupied");
  EXPECT_EQ(Clips(HeardSounds()), (std::vector<std::string>{"AnimalJump", "PoolPillowLand", "AnimalJump", "PoolPillowLaunch"}));
  EXPECT_FLOAT_EQ(HeardSounds("PoolPillowLaunch")[0].x, PILLOW_X);
  EXPECT_FLOAT_EQ(HeardSounds("AnimalJump")[1].x, POOL_X) << "the pool's jump";
  EXPECT_FALSE(pillow_->CanStartInteraction()) << "waiting to roll";

  double launched = engine::Time::time();
  StepUntil([&] { return !HeardSounds("PoolPillowRoll").empty(); }, 200);
  EXPECT_DOUBLE_EQ(HeardSounds("PoolPillowRoll")[0].time - launched, 1) << "the newcomer rolls 1 s later";
  EXPECT_TRUE(pillow_->rollingRoutine.IsRunning());
  EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(PoolSetTest, ThePassengersExitAfterTenSecondsWaitsWhileThePoolTakesAnotherPetIn) {
  MakePoolSet();
  AnimalBehaviour* passenger = Passenger();
  AnimalBehaviour* swimmer = SpawnPet(AnimalTypes::deer, {8, 0, 0.8f});
  // The swimmer's jump takes a full second, so the passenger's time runs out halfway through it
  // and the pool is busy at that moment.
  Step(640 - 32);  // half a second before its time is up
  Drop(swimmer, pool_->toyBase.get());
  ASSERT_EQ(pool_->swimmingAnimal.get(), swimmer);
  int frames = FramesUntil([&] { return pool_->swimmingAnimal.get() == passenger; });
  EXPECT_EQ(frames, JUMP_FRAMES + 1) << "in on the frame after the other pet landed";
  EXPECT_FALSE(pillow_->loadedAnimal);
  EXPECT_TRUE(pool_->jumpOutRoutine.IsRunning()) << "the swimmer makes room";
  EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "waiting for the pool is no fault";
}

TEST_F(PoolSetTest, ALaunchThePoolRefusesKeepsThePassengerAndTheNewcomerTakesOverOnceThePoolTakesIt) {
  MakePoolSet();
  AnimalBehaviour* passenger = Passenger();
  // The passenger has just been in a pool: its cooldown keeps it out.
  passenger->coolDownTimer->StartTimer(pool_->gameObject(), 30);
  AnimalBehaviour* newcomer = SpawnPet(AnimalTypes::deer, {-4, 0, 0.8f});
  Drop(newcomer, pillow_->toyBase.get());
  // The newcomer has landed but the launch was refused, so it is held as the waiting pet beside
  // the passenger instead of replacing it.
  Step(JUMP_FRAMES);
  EXPECT_EQ(pillow_->loadedAnimal.get(), passenger) << "still the passenger";
  EXPECT_EQ(pillow_->waitingAnimal.get(), newcomer);
  EXPECT_FALSE(pool_->swimmingAnimal);
  AnimalBehaviour* third = SpawnPet(AnimalTypes::cow, {-8, 0, 0.8f});
  Drop(third, pillow_->toyBase.get());
  EXPECT_EQ(third->State, AnimalState::GetBackUp) << "no third pet while one waits";
  EXPECT_FALSE(board_->pillowItem->TryEnterPillow(third));
  Step(200);
  EXPECT_EQ(Complaints(), std::vector<std::string>{"Couldn't launch Pawling into pool"})
      << "one line, though it is tried every frame";

  // Ends the cooldown long before its 30 s are over, so the launch that follows can be put down to
  // this call alone.
  passenger->coolDownTimer->Complete();
  Step();
  EXPECT_EQ(pool_->swimmingAnimal.get(), passenger) << "launched on the next try";
  EXPECT_EQ(pillow_->loadedAnimal.get(), newcomer);
  EXPECT_FALSE(pillow_->waitingAnimal);
  int frames = FramesUntil([&] { return pillow_->rollingRoutine.IsRunning(); });
  EXPECT_EQ(frames, 64) << "rolling 1 s later";
}

TEST_F(PoolSetTest, APillowWithoutItsPoolLogsOneLineAndKeepsItsPassenger) {
  MakePoolSet(false);
  AnimalBehaviour* passenger = Passenger();
  AnimalBehaviour* newcomer = SpawnPet(AnimalTypes::deer, {-4, 0, 0.8f});
  engine::Log::ClearHistory();
  Drop(newcomer, pillow_->toyBase.get());
  // 764 frames in all, which is past the 640 after which the passenger would leave by itself. Both
  // the launch on landing and the timed exit are therefore due in this stretch, and still one line
  // is logged.
  Step(JUMP_FRAMES + 700);
  EXPECT_EQ(pillow_->loadedAnimal.get(), passenger);
  EXPECT_EQ(passenger->State, AnimalState::InToy);
  EXPECT_EQ(Complaints(), std::vector<std::string>{"Couldn't launch Pawling into pool"});
  // Complaints mixes warnings with errors, so the type is checked here separately.
  for (const auto& e : engine::Log::History())
    if (e.text == "Couldn't launch Pawling into pool") EXPECT_EQ(e.type, engine::LogType::Error);
}

// --- the diving board ---

TEST_F(PoolSetTest, ThePetBouncesThreeSecondsAndIsLaunchedOntoTheOccupiedPillowElseIntoThePool) {
  MakePoolSet();
  // The empty round comes first and leaves both toys free for the second, where Passenger fills
  // the pillow before the board is used.
  for (bool pillowTaken : {false, true}) {
    SCOPED_TRACE(pillowTaken ? "pillow taken" : "pillow empty");
    AnimalBehaviour* rider = pillowTaken ? Passenger({1, 0, 0.8f}) : nullptr;
    AnimalBehaviour* pet = SpawnPet(pillowTaken ? AnimalTypes::cow : AnimalTypes::deer, {-8, 0, 0.8f});
    engine::Transform* home = pet->transform()->parent();
    Drop(pet, board_->toyBase.get());
    Step(JUMP_FRAMES);
    ASSERT_EQ(board_->loadedAnimal.get(), pet);
    ExpectAt(pet, {BOARD_X, 0.5f, POOL_DEPTH}, "on the board");
    EXPECT_EQ(pet->transform()->parent(), board_->parentTransform->transform()) << "riding the moving part";
    engine::Audio::ClearHistory();
    // Counted from the landing on the board, which is when its timer starts.
    int frames = FramesUntil([&] { return !board_->loadedAnimal; });
    EXPECT_EQ(frames, 3 * 64) << "3 s of bouncing";
    std::vector<Heard> bounces = HeardSounds("PoolTrampolineBounce");
    EXPECT_EQ(bounces.size(), 6u) << "one per bounce of the board's animation (0.5 s)";
    for (const Heard& b : bounces) EXPECT_FLOAT_EQ(b.x, BOARD_X);
    ASSERT_EQ(HeardSounds("PoolTrampolineLaunch").size(), 1u);
    EXPECT_FLOAT_EQ(HeardSounds("PoolTrampolineLaunch")[0].x, BOARD_X);
    EXPECT_FALSE(board_->animator->GetBool("Jumping"));
    EXPECT_EQ(pet->transform()->parent(), home) << "back where pets live";
    EXPECT_TRUE(board_->hoverFeedback->canHover);
    if (pillowTaken) {
      EXPECT_TRUE(pillow_->JumpInRunning());
      // The passenger leaves when the new pet lands on the pillow and not when the board launches
      // it, hence a full jump before the check.
      Step(JUMP_FRAMES);
      EXPECT_EQ(pool_->swimmingAnimal.get(), rider) << "the pillow's passenger catapulted";
      EXPECT_EQ(pillow_->loadedAnimal.get(), pet);
    } else {
      EXPECT_EQ(pool_->swimmingAnimal.get(), pet);
      Step(JUMP_FRAMES);
      ExpectAt(pet, {LANDING_X, 0.5f, POOL_DEPTH}, "in the water");
      pool_->swimLoopAmount = 1;
      StepUntil([&] { return pet->State == AnimalState::Walking; }, 400);
      // The pool measures from where it took the pet, which is the board's landing point at depth
      // 2. That is no distance from its own landing depth, so the pet returns at 0.5 and at the
      // board's x.
      ExpectAt(pet, Floor(BOARD_X, POOL_DEPTH - 1.5f), "back in front of the board, where the pool took it");
    }
    Step(200);
  }
}

TEST_F(PoolSetTest, TheBoardKeepsBouncingWhileThePoolIsBusyOrRefusesThePetAndLaunchesOnTheNextFrameItMay) {
  MakePoolSet();
  // The pool taking another pet in (with the pillow empty), and the pet's own cooldown against the pool.
  for (bool cooldown : {false, true}) {
    SCOPED_TRACE(cooldown ? "its cooldown" : "the pool busy");
    AnimalBehaviour* pet = SpawnPet(cooldown ? AnimalTypes::bunny : AnimalTypes::deer, {-8, 0, 0.8f});
    AnimalBehaviour* swimmer = cooldown ? nullptr : SpawnPet(AnimalTypes::cow, {9, 0, 0.8f});
    Drop(pet, board_->toyBase.get());
    // 64 frames of jump and 192 of bouncing less 16 stop a quarter of a second before the first
    // possible launch, in time to block the pool.
    Step(JUMP_FRAMES + 3 * 64 - 16);
    if (cooldown)
      pet->coolDownTimer->StartTimer(pool_->gameObject(), 30);
    else
      Drop(swimmer, pool_->toyBase.get());
    // Now 16 frames past the due time. The board has tried to launch and been refused, and it has
    // to look as if nothing had happened.
    Step(32);
    EXPECT_EQ(board_->loadedAnimal.get(), pet) << "still on the board";
    EXPECT_TRUE(board_->animator->GetBool("Jumping"));
    EXPECT_EQ(pet->transform()->parent(), board_->parentTransform->transform());
    EXPECT_TRUE(HeardSounds("PoolTrampolineLaunch").empty());
    if (cooldown)
      pet->coolDownTimer->Complete();
    else
      StepUntil([&] { return !pool_->JumpInRunning(); }, 64);
    // The board tries again in each frame, so one step after the obstacle is gone is enough.
    Step();
    EXPECT_EQ(pool_->swimmingAnimal.get(), pet) << "launched as soon as it may";
    EXPECT_FALSE(board_->loadedAnimal);
    StepUntil([&] { return pool_->isSwimming; }, 100);
    pool_->swimLoopAmount = 1;
    // In the cooldown round there is no swimmer, and the null test comes first to keep it from
    // being read. In the other round the launched pet pushes the swimmer out, and both have to be
    // clear of the pool before the next round.
    StepUntil([&] { return pet->State == AnimalState::Walking && (!swimmer || swimmer->State != AnimalState::InToy); }, 600);
    Step(200);
    engine::Audio::ClearHistory();
  }
}

TEST_F(PoolSetTest, OnlyAnEmptyToyOfTheSetSwellsUnderAFingerAndTheBoardTakesOnePetAtATime) {
  MakePoolSet();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::deer, {-8, 0, 0.8f});
  AnimalBehaviour* other = SpawnPet(AnimalTypes::cat, {-9, 0, 0.8f});
  auto touch = std::make_shared<PipTouch>(0, 0, camera);
  board_->OnTouch(touch);
  EXPECT_TRUE(board_->hoverFeedback->hovering);
  // Cleared by hand, so that the last check can tell a touch that was ignored from a highlight
  // left over from the first one.
  board_->hoverFeedback->hovering = false;
  Drop(pet, board_->toyBase.get());
  // Called directly instead of through a drop, because the return value shows the refusal itself
  // and `other` stays free for the second try.
  EXPECT_FALSE(board_->EquipToy(other, false)) << "not while a pet jumps on";
  Step(JUMP_FRAMES);
  EXPECT_FALSE(board_->EquipToy(other, false)) << "not while a pet bounces";
  board_->OnTouch(touch);
  EXPECT_FALSE(board_->hoverFeedback->hovering);
}

}  // namespace
