/*
 * Plays whole visits on the "ToySlingshot" prefab with a real pet and simulated fingers, stepping
 * frame by frame and watching the public state. It covers the pet shooting alone, the player's
 * pull and its strength, the limits of the seat, the bands, ignored touches and a visit broken off
 * while loading. Thrown balls are told apart by instance id, since one ball stays in flight for
 * many frames. Tests that loop destroy the sling, the pet and the balls after each round, so that
 * nothing carries over.
 */
#include "toys/christmas/toy_slingshot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input_feed.h"
#include "engine/physics2d/physics2d.h"
#include "engine/time.h"
#include "shell/input/camera_movement.h"
#include "toys/christmas/snow_ball.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class SlingshotTest : public toys::testing::ToyFixture {
 protected:
  ToySlingshot* MakeSlingshot(Vector3 at = {4, 0, 0}) {
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("ToySlingshot"), at);
    auto* sling = go ? go->GetComponent<ToySlingshot>() : nullptr;
    // One frame lets Start compute the middle and place the limit area before a test reads them.
    Step();
    return sling;
  }
  static Vector3 Seat(ToySlingshot* s) { return s->snowballPlace->transform()->position(); }
  static Vector3 Rest(ToySlingshot* s) { return s->defaultSnowballPlace->transform()->position(); }
  /// The armed balls in the scene.
  static std::vector<SnowBall*> Flying() {
    // A ball counts from its throw until it lands; balls in the paw, on the seat or fading are
    // left out.
    std::vector<SnowBall*> out;
    for (auto* b : engine::FindObjectsOfType<SnowBall>())
      if (b->collisionEnabled && !b->hasHitGround()) out.push_back(b);
    return out;
  }
  bool StepToState(ToySlingshot* s, SlingshotState state, int frames = 1000) {
    return StepUntil([&] { return s->slingshotState == state; }, frames);
  }
  /// The rest of the visit, every ball shot by the pet: the ids of the balls that left the sling.
  std::vector<long> StepToEndOfVisit(ToySlingshot* s) {
    std::vector<long> shots;
    // Inserting reports whether the id is new, so a ball is recorded once however many frames it
    // flies. One already in the air at the call is recorded too.
    std::set<long> seen;
    StepUntil([&] {
      for (auto* b : Flying())
        if (seen.insert(static_cast<long>(b->InstanceId())).second) shots.push_back(static_cast<long>(b->InstanceId()));
      return s->state == ToyState::Empty;
    }, 60 * 64);
    return shots;
  }
};

TEST_F(SlingshotTest, APetAloneShootsThreeOrFourBallsEachAfterFiveSecondsOnTheSeatAndLeavesTheSlingAtRest) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ToySlingshot* sling = MakeSlingshot();
    ASSERT_NE(sling, nullptr);
    EXPECT_EQ(sling->middlePoint, (Vector3{4, 1.5f, 0})) << "the pivot's point of the spring";
    EXPECT_EQ(sling->limitCollider->transform()->position(), sling->middlePoint);
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    Drop(pet, sling);
    ASSERT_TRUE(StepUntil([&] { return sling->state == ToyState::Equipped; }, 200));
    EXPECT_EQ(pet->transform()->parent(), sling->transform()) << "rides under the slingshot";
    // The number is drawn as the pet is seated, so it can be read here before the first shot
    // lowers it.
    int planned = sling->snowballsShotsLeft;
    EXPECT_TRUE(planned == 3 || planned == 4) << planned;

    std::vector<double> waited;
    std::set<long> seen;
    int shots = 0;
    // A value of -1 means that no ball is waiting. It is set at the first Ready frame and reset
    // when the shot begins.
    double readyAt = -1;
    while (sling->state != ToyState::Empty && engine::Time::time() < 120) {
      Step();
      if (sling->slingshotState == SlingshotState::Ready && readyAt < 0) readyAt = engine::Time::time();
      // AnimalMoving is left on the next ride update, so each shot adds one entry here.
      if (sling->slingshotState == SlingshotState::AnimalMoving) {
        waited.push_back(engine::Time::time() - readyAt);
        readyAt = -1;
      }
      for (auto* b : Flying())
        if (seen.insert(static_cast<long>(b->InstanceId())).second) {
          ++shots;
          // Checked in the first frame the ball is seen, before it can land and be stopped.
          EXPECT_FALSE(b->rb->velocity() == (Vector2{0, 0})) << "thrown";
        }
    }
    EXPECT_EQ(shots, planned);
    ASSERT_EQ(waited.size(), static_cast<size_t>(planned));
    for (double w : waited) EXPECT_NEAR(w, 5, 1e-9);
    EXPECT_EQ(sling->slingshotState, SlingshotState::Idle);
    // The last ball was handed over when thrown, so the sling holds none.
    EXPECT_FALSE(sling->currentSnowBall);
    EXPECT_FALSE(sling->snowballPlaceRB->simulated());
    EXPECT_FLOAT_EQ(Seat(sling).x, Rest(sling).x);
    EXPECT_FLOAT_EQ(Seat(sling).y, Rest(sling).y);
    EXPECT_EQ(pet->transform()->parent(), world->gameParent()) << "back under the game parent";
    EXPECT_EQ(pet->State, AnimalState::Walking);
    engine::Destroy(sling->gameObject());
    engine::Destroy(pet->gameObject());
    for (auto* b : engine::FindObjectsOfType<SnowBall>()) engine::Destroy(b->gameObject());
    Step();
  }
}

TEST_F(SlingshotTest, APlayersPullShootsExactlyTowardTheMiddleByItsLengthAndThePetShootsOneMore) {
  struct Case {
    float pull;
    float impulse;
  };
  // The impulse is 1 + 14 * pull / 2 with the pull held to 2: 0.5 gives 4.5, 1 gives 8, and 2.5
  // counts as 2 and gives 15.
  for (const Case& c : std::initializer_list<Case>{{0.5f, 4.5f}, {1, 8}, {2.5f, 15}}) {
    SCOPED_TRACE(c.pull);
    ToySlingshot* sling = MakeSlingshot();
    AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
    Drop(pet, sling);
    ASSERT_TRUE(StepToState(sling, SlingshotState::Ready));
    // The finger takes the seat at the middle and pulls it down and back.
    Vector2 from = Screen(sling->middlePoint);
    // This vector has length 1, so the finger ends exactly c.pull away from the middle.
    Vector2 way{-0.6f, -0.8f};
    Vector3 to = sling->middlePoint + Vector3{way.x * c.pull, way.y * c.pull, 0};
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, from});
    Step();
    EXPECT_TRUE(sling->dragging);
    // The first step delivers the touch; this one makes sure the ride update has seen it and gone
    // from Ready to PlayerMoving.
    Step();
    ASSERT_EQ(sling->slingshotState, SlingshotState::PlayerMoving);
    EXPECT_EQ(Playing(pet), "SlingshotBallShoot");
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, Screen(to)});
    Step(3);
    float held = std::min(c.pull, ToySlingshot::maxDist);
    EXPECT_NEAR(Vector2::Distance({Seat(sling).x, Seat(sling).y}, {sling->middlePoint.x, sling->middlePoint.y}), held, 1e-3f);
    int left = sling->snowballsShotsLeft;
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, Screen(to)});
    ASSERT_TRUE(StepUntil([&] { return !Flying().empty(); }, 64));
    SnowBall* ball = Flying().front();
    Vector2 v = ball->rb->velocity();
    // The ball flies opposite to the pull: for a pull of 1 the velocity is (4.8, 6.4), the impulse
    // of 8 along (0.6, 0.8). No deviation is added to a player's shot.
    EXPECT_NEAR(v.x, -way.x * c.impulse, 2e-3f);
    EXPECT_NEAR(v.y, -way.y * c.impulse, 2e-3f);
    EXPECT_NEAR(sling->releasedDist, held, 1e-5f);
    // The player's shot replaces the 3 or 4 planned shots with one.
    EXPECT_EQ(sling->snowballsShotsLeft, 1) << "was " << left;
    EXPECT_EQ(HeardSounds("SlingshotRelease_01").size(), 1u);
    std::vector<long> more = StepToEndOfVisit(sling);
    // The player's ball is still flying when the count starts, so it is the first of the two.
    EXPECT_EQ(more.size(), 2u) << "the player's ball and one more of the pet's";
    engine::Destroy(sling->gameObject());
    engine::Destroy(pet->gameObject());
    for (auto* b : engine::FindObjectsOfType<SnowBall>()) engine::Destroy(b->gameObject());
    Step();
    // Each case expects exactly one release sound, so those of this round must go.
    engine::Audio::ClearHistory();
  }
}

TEST_F(SlingshotTest, TheSeatFollowsTheFingerNoFartherThanTwoAndNeverOutsideTheLimitArea) {
  ToySlingshot* sling = MakeSlingshot();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  Drop(pet, sling);
  ASSERT_TRUE(StepToState(sling, SlingshotState::Ready));
  engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, Screen(sling->middlePoint)});
  Step(2);
  ASSERT_EQ(sling->slingshotState, SlingshotState::PlayerMoving);
  struct Case {
    Vector2 finger, seat;  // from the middle
  };
  // The second and last cases are cut by length: (-3, 0) to 2, and (-6, -8), which is 10 long, to
  // a fifth. The third and fourth are shorter than 2, so there it is the limit area that moves the
  // seat, to a height of 1 and to 0.3 on the right.
  for (const Case& c : std::initializer_list<Case>{{{-1, -0.5f}, {-1, -0.5f}},
                                                   {{-3, 0}, {-2, 0}},
                                                   {{-0.5f, 1.8f}, {-0.5f, 1}},
                                                   {{1.5f, 0}, {0.3f, 0}},
                                                   {{-6, -8}, {-1.2f, -1.6f}}}) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Move, 0, Screen(sling->middlePoint + Vector3{c.finger.x, c.finger.y, 0})});
    Step(2);
    EXPECT_NEAR(Seat(sling).x - sling->middlePoint.x, c.seat.x, 2e-3f) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(Seat(sling).y - sling->middlePoint.y, c.seat.y, 2e-3f) << c.finger.x << "," << c.finger.y;
  }
}

TEST_F(SlingshotTest, TheBandsEndAtTheSeatAndThinAsTheyStretch) {
  ToySlingshot* sling = MakeSlingshot();
  engine::LineRenderer* front = sling->frontLine.get();
  engine::LineRenderer* back = sling->backLine.get();
  Vector3 frontStart = front->GetWorldPosition(0);
  float frontDepth = front->GetPosition(1).z;
  struct Case {
    float stretch, width;
  };
  // The width is 0.35 - 0.1 * stretch, and from a stretch of 2 on it stays at 0.15. No pet is
  // seated, so the sling is Idle and the ends get no offset.
  for (const Case& c : std::initializer_list<Case>{{0, 0.35f}, {1, 0.25f}, {2, 0.15f}, {3, 0.15f}}) {
    Vector3 seat = frontStart + Vector3{0, -c.stretch, 0};
    sling->snowballPlace->transform()->SetPosition({seat.x, seat.y, Seat(sling).z});
    Step();
    EXPECT_NEAR(front->startWidth, c.width, 1e-6f) << c.stretch;
    Vector3 end = front->GetWorldPosition(1);
    EXPECT_NEAR(end.x, seat.x, 1e-5f) << "at rest the band ends at the seat";
    EXPECT_NEAR(end.y, seat.y, 1e-5f);
    EXPECT_FLOAT_EQ(front->GetPosition(1).z, frontDepth) << "keeping its depth";
    // The back band starts at another point, so its stretch is worked out separately and held to
    // the same limit of 2.
    float backStretch = std::min(2.0f, Vector2::Distance({seat.x, seat.y}, {back->GetWorldPosition(0).x, back->GetWorldPosition(0).y}));
    EXPECT_NEAR(back->startWidth, 0.35f - 0.1f * backStretch, 1e-5f);
  }
  // Loaded, the bands reach past the seat.
  sling->slingshotState = SlingshotState::Ready;
  Vector3 seat = frontStart + Vector3{-1, 0, 0};
  sling->snowballPlace->transform()->SetPosition({seat.x, seat.y, Seat(sling).z});
  Step();
  // The margin is below the 0.4 offset because the front band's offset is partly spent on depth.
  EXPECT_LT(front->GetWorldPosition(1).x, seat.x - 0.1f);
  sling->slingshotState = SlingshotState::Idle;
}

TEST_F(SlingshotTest, TapsWithoutARiderOrWhileTheCameraIsDraggedAreIgnored) {
  ToySlingshot* sling = MakeSlingshot();
  // Built by hand and passed straight to OnTouch, so the same touch can be tried under all three
  // conditions.
  auto touch = std::make_shared<PipTouch>(Screen(sling->middlePoint).x, Screen(sling->middlePoint).y, camera);
  sling->OnTouch(touch);
  EXPECT_FALSE(sling->dragging) << "no rider";
  // A refused touch is not stored either.
  EXPECT_FALSE(sling->touch);
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  Drop(pet, sling);
  ASSERT_TRUE(StepToState(sling, SlingshotState::Ready));
  world->camMovement->dragging = true;
  sling->OnTouch(touch);
  EXPECT_FALSE(sling->dragging) << "the camera pans";
  world->camMovement->dragging = false;
  sling->OnTouch(touch);
  EXPECT_TRUE(sling->dragging);
  EXPECT_EQ(sling->lastDragPos, touch->pos);
}

TEST_F(SlingshotTest, ASwipeWhileLoadingDropsTheLoadingStepsAndPutsThePetBackUnderTheGameParent) {
  ToySlingshot* sling = MakeSlingshot();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  Drop(pet, sling);
  ASSERT_TRUE(StepToState(sling, SlingshotState::Loading));
  // A separate reference, since the sling clears its own; this one shows whether the ball itself
  // was destroyed.
  engine::Ref<engine::GameObject> ball = sling->currentSnowBall;
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->transform()->parent(), pet->minigameBallTransform->transform()) << "made in the pet's paw";
  Step(4);
  Vector3 p = pet->transform()->position();
  Swipe({p.x, p.y + 0.6f, p.z}, -2);
  ASSERT_EQ(sling->state, ToyState::Removing);
  std::vector<SlingshotState> states;
  for (int i = 0; i < 200; ++i) {
    Step();
    // Only changes are recorded, so the list is the path through the states. The sling stays in
    // Loading while the pet leaves, as only its callbacks were dropped, and turns Idle when the
    // removal ends.
    if (states.empty() || states.back() != sling->slingshotState) states.push_back(sling->slingshotState);
  }
  EXPECT_EQ(states, (std::vector<SlingshotState>{SlingshotState::Loading, SlingshotState::Idle})) << "never Ready";
  EXPECT_FALSE(ball) << "the ball went with the rest";
  EXPECT_EQ(sling->state, ToyState::Empty);
  EXPECT_EQ(pet->transform()->parent(), world->gameParent());
  EXPECT_EQ(Warnings(), 0);
}


}  // namespace
