#include "engine/input/input.h"

#include <vector>

#include "engine/input_feed.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class InputTest : public testing::EngineFixture {
 protected:
  static void Push(FingerEvent::Kind kind, int finger, float x, float y) { InputFeed::Push({kind, finger, {x, y}}); }
  static TouchPhase PhaseOf(int finger) {
    for (auto& t : Input::touches())
      if (t.fingerId == finger) return t.phase;
    ADD_FAILURE() << "finger " << finger << " not in the list";
    return TouchPhase::Canceled;
  }
};

TEST_F(InputTest, AFingerBeginsMovesStandsAndEnds) {
  using K = FingerEvent::Kind;
  Push(K::Down, 3, 10, 20);
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0), (Touch{3, TouchPhase::Began, {10, 20}, {0, 0}}));
  Push(K::Move, 3, 15, 20);
  Push(K::Move, 3, 18, 24);
  Step();
  EXPECT_EQ(Input::GetTouch(0), (Touch{3, TouchPhase::Moved, {18, 24}, {8, 4}})) << "moves of one frame add up";
  Step();
  EXPECT_EQ(Input::GetTouch(0), (Touch{3, TouchPhase::Stationary, {18, 24}, {0, 0}}));
  Push(K::Up, 3, 18, 24);
  Step();
  EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0) << "an ended finger is gone the frame after";
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenBeganThenEnded) {
  using K = FingerEvent::Kind;
  Push(K::Down, 0, 5, 5);
  Push(K::Move, 0, 6, 5);
  Push(K::Up, 0, 6, 5);
  Step();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0), (Touch{0, TouchPhase::Ended, {6, 5}, {1, 0}})) << "move and lift carried over";
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersAreIndependentAndCancelAndStrayEventsAreHandled) {
  using K = FingerEvent::Kind;
  Push(K::Move, 9, 1, 1);  // no down: ignored
  Push(K::Down, 1, 0, 0);
  Push(K::Down, 2, 100, 100);
  Step();
  EXPECT_EQ(Input::touchCount(), 2);
  Push(K::Cancel, 1, 0, 0);
  Push(K::Down, 2, 50, 50);  // still held: ignored
  Step();
  EXPECT_EQ(PhaseOf(1), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{100, 100}));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(5), Touch{}) << "out of range";
}

// The primary pointer goes down on the frame the first finger touches while no other is held: a second
// finger, a held finger and a lift do not count, and a new first finger after all lifted does.
TEST_F(InputTest, ThePrimaryPointerGoesDownOnlyWithTheFirstFinger) {
  using K = FingerEvent::Kind;
  struct Frame {
    std::vector<FingerEvent> events;
    bool down;
  };
  std::vector<Frame> frames = {
      {{}, false},
      {{{K::Down, 4, {1, 1}}}, true},
      {{}, false},                    // held
      {{{K::Down, 5, {2, 2}}}, false},  // a second finger while the first is held
      {{{K::Up, 4, {1, 1}}}, false},
      {{}, false},                    // finger 5 is now the oldest, but it went down earlier
      {{{K::Up, 5, {2, 2}}}, false},
      {{}, false},
      {{{K::Down, 6, {3, 3}}, {K::Down, 7, {4, 4}}}, true},
  };
  for (size_t i = 0; i < frames.size(); ++i) {
    for (auto& e : frames[i].events) InputFeed::Push(e);
    Step();
    EXPECT_EQ(Input::PrimaryPointerDown(), frames[i].down) << "frame " << i;
  }
}

}  // namespace
}  // namespace engine
