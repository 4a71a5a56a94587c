/*
 * Drives tweens frame by frame through the fixture's Step and checks the values they leave on
 * their targets. A frame is 1/64 s, so Step(16) plays a 0.25 s tween to its end and Step(8) takes
 * it half way; the expected numbers follow from that. Where a test reads a value part way it sets
 * linear easing, so the share of time played is also the share of the distance. The easing tests
 * need no engine and call the curve functions directly.
 */
#include "engine/tween/tween.h"

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/engine_fixture.h"
#include "engine/time.h"
#include "engine/tween/motion.h"

namespace engine {
namespace {

// Gives each test a new object with its transform at position 0 and scale 1, the start values from
// which the expected results are worked out.
class TweenTest : public testing::EngineFixture {
 protected:
  GameObject* go = nullptr;
  Transform* t = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    go = GameObject::Create("Target");
    t = go->transform();
  }
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Casting the counter to Ease relies on the enumerators being contiguous from 0 with InOutBounce
  // last; a curve added after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f) << EaseName(e);
    Ease parsed;
    // Parsing takes the name with an "ease" prefix here, and "linear" without one in the next
    // test.
    ASSERT_TRUE(ParseEase(std::string("ease") + EaseName(e), parsed)) << EaseName(e);
    EXPECT_EQ(parsed, e);
  }
}

TEST(Easing, MidpointsFollowThePublishedFormulas) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The expected values are written out as arithmetic where they aren't round: InOutQuad at 0.25
  // is 2 * 0.25 * 0.25 = 0.125, and OutExpo at 0.5 is 1 - 2^-5.
  for (auto c : std::initializer_list<Case>{{Ease::Linear, 0.3f, 0.3f},
                                            {Ease::InQuad, 0.5f, 0.25f},
                                            {Ease::OutQuad, 0.5f, 0.75f},
                                            {Ease::InOutQuad, 0.25f, 0.125f},
                                            {Ease::InOutSine, 0.5f, 0.5f},
                                            {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
                                            {Ease::OutCubic, 0.5f, 0.875f},
                                            {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
                                            {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
                                            {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
                                            {Ease::OutElastic, 0.1f, std::pow(2.0f, -1.0f) * std::sin((1 - 0.75f) * 2 * 3.14159265f / 3) + 1}})
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1) << "overshoots";
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0) << "backs up first";
  Ease e;
  EXPECT_TRUE(ParseEase("linear", e));
  EXPECT_FALSE(ParseEase("wobbly", e));
}

TEST_F(TweenTest, ScaleTweenReachesItsEndOnTheLastFrame) {
  bool completed = false;
  Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  Step(8);
  // Half of 16 frames: 1 + (2 - 1) * 0.5.
  EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
  Step(7);
  // After 15 frames the tween must still be running; the 16th ends it.
  EXPECT_FALSE(completed);
  Step(1);
  EXPECT_TRUE(completed);
  // Compared exactly, since the last frame has to land on the end value without rounding left
  // over.
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  Tweens::MoveLocalX(t, 10, 0.25f).SetEase(Ease::Linear).SetDelay(0.25f);
  Step(8);
  t->SetLocalPosition({6, 0, 0});  // moved by someone else during the delay
  Step(8);
  // The delay is over after 16 frames, and the tween must start from the moved position instead of
  // jumping back to 0.
  EXPECT_FLOAT_EQ(t->localPosition().x, 6);
  Step(8);
  // Half way from 6 to 10. A start value read when the tween was made would give 5 here.
  EXPECT_FLOAT_EQ(t->localPosition().x, 8);
  Step(8);
  EXPECT_FLOAT_EQ(t->localPosition().x, 10);
}

TEST_F(TweenTest, PingPongLoopGoesThereAndBackAndEndlessLoopsKeepGoing) {
  int steps = 0;
  bool completed = false;
  Tweens::Scale(t, 2.0f, 0.25f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::PingPong)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { completed = true; });
  Step(16);
  EXPECT_FLOAT_EQ(t->localScale().x, 2);
  // The turning point counts as the end of a play, but completion waits for the second one.
  EXPECT_EQ(steps, 1);
  Step(8);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
  Step(8);
  // With an even number of plays a ping-pong tween ends where it began.
  EXPECT_FLOAT_EQ(t->localScale().x, 1);
  EXPECT_TRUE(completed);

  auto endless = Tweens::MoveLocalY(t, 4, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::PingPong);
  Step(64 * 10 + 8);  // 40 plays and a half
  EXPECT_TRUE(endless.IsActive());
  // An even number of plays is complete, so play 41 runs forwards and is half way from 0 to 4.
  EXPECT_FLOAT_EQ(t->localPosition().y, 2);
  EXPECT_EQ(endless.CompletedLoops(), 40);
  EXPECT_EQ(endless.Duration(true), -1);
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
  Tweens::MoveLocalX(t, 1, 0.25f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  Step(16 + 8);
  // Frame 24 is the middle of the second play, which began again from 0.
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);
  // Runs past the end at frame 48 to show that the final value stays.
  Step(40);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);

  auto* other = GameObject::Create("Other");
  Tweens::MoveLocalX(other->transform(), 2, 0.25f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  Step(16 + 8);
  // The first play added 2 and half of the second adds 1; three plays end at 3 * 2 = 6.
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 3);
  Step(40);
  EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 6);
}

TEST_F(TweenTest, SequenceRunsItsItemsAndCallbacksInOrder) {
  std::vector<std::string> order;
  auto* b = GameObject::Create("B");
  Sequence seq = Tweens::NewSequence();
  // The inherited setters return Tween&, so OnComplete has to come after the last call that
  // belongs to Sequence.
  seq.AppendCallback([&] { order.push_back("begin"); })
      .Append(Tweens::Scale(t, 0.5f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("shrunk"); }))
      .Join(Tweens::MoveLocalX(b->transform(), 1, 0.125f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("moved"); }))
      .AppendInterval(0.125f)
      .AppendCallback([&] { order.push_back("after pause"); })
      .Append(Tweens::Scale(t, 1.5f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("grown"); }))
      .InsertCallback(0.0625f, [&] { order.push_back("early"); })
      .OnComplete([&] { order.push_back("done"); });
  // Known before the first frame from the items alone: 0.25 + 0.125 + 0.25. The joined move runs
  // beside the first scale and adds nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 0.625f);
  Step(8);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.75f);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 1);
  Step(16);  // 0.375 s: in the pause
  EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);
  Step(8);  // 0.5 s: half way through the last item, which started from 0.5
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
  Step(8);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.5f);
  // "early" comes second although it was inserted last, because callbacks run by their time
  // (0.0625 s) and not by the order of the calls. "moved" at 0.125 s likewise precedes "shrunk" at
  // 0.25 s.
  EXPECT_EQ(order, (std::vector<std::string>{"begin", "early", "moved", "shrunk", "after pause", "grown", "done"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopingSequenceReplaysFromItsStart) {
  int begins = 0;
  Sequence seq = Tweens::NewSequence(go);
  seq.AppendCallback([&] { ++begins; })
      .Append(Tweens::MoveLocalX(t, 1, 0.25f).SetEase(Ease::Linear))
      .SetLoops(3);
  Step(16 + 4);
  // Frame 20 is 4 frames into the second play, so the callback at time 0 has run once per play
  // started.
  EXPECT_EQ(begins, 2);
  // A quarter of the way from 0 again: the move replays from its first start value, not from the 1
  // where the first play left it.
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f);
  Step(32);
  EXPECT_EQ(begins, 3);
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, CancellingByIdStopsOnlyThatTweenAndRunsNothing) {
  bool firstDone = false, secondDone = false;
  Tween first = Tweens::MoveLocalX(t, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] { firstDone = true; });
  Tween second = Tweens::Scale(t, 3.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { secondDone = true; });
  EXPECT_NE(first.id(), second.id());
  Step(8);
  EXPECT_TRUE(Tweens::IsTweening(first.id()));
  EXPECT_EQ(Tweens::Cancel(first.id()), 1);
  EXPECT_FALSE(first.IsActive());
  Step(16);
  // Cancelled at frame 8 of 16 and not moved since, while the second tween on the same transform
  // went on to its end.
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f) << "stays where it was";
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(secondDone);
  EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));

  Tween named = Tweens::MoveLocalY(t, 1, 1).SetName("bob");
  EXPECT_EQ(Tweens::CancelByName("bob"), 1);
  EXPECT_FALSE(named.IsActive());
}

TEST_F(TweenTest, CancellingByTargetIncludesComponentsAndSequences) {
  auto* c = go->AddComponent<Component>();
  float value = 0;
  Tween onComponent = Tweens::Value(c, 0, 1, 1, [&](float v) { value = v; });
  Tween onTransform = Tweens::Scale(t, 2.0f, 1);
  // The sequence has no target of its own, so cancelling can only find it through the item's
  // target.
  Sequence seq = Tweens::NewSequence();
  seq.Append(Tweens::MoveLocalX(t, 1, 1));
  auto* other = GameObject::Create("Other");
  Tween elsewhere = Tweens::Scale(other->transform(), 2.0f, 1);
  Step(4);
  EXPECT_TRUE(Tweens::IsTweening(go));
  // Counts the component's tween, the transform's tween and the sequence; the move inside the
  // sequence isn't counted separately.
  EXPECT_EQ(Tweens::Cancel(go), 3);
  EXPECT_FALSE(onComponent.IsActive());
  EXPECT_FALSE(onTransform.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(go));

  Tween finish = Tweens::Scale(t, 5.0f, 1);
  // No frame has run since this tween was made, so completing must work on one that hasn't
  // started.
  Tweens::Cancel(go, true);
  EXPECT_EQ(t->localScale(), Vector3(5, 5, 5)) << "completing moves it to its end";
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsWithoutTouchingIt) {
  int writes = 0;
  bool completed = false;
  auto* c = go->AddComponent<Component>();
  Tween tw = Tweens::To(
      c, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 0.25f);
  tw.OnComplete([&] { completed = true; });
  Tweens::Scale(t, 2.0f, 0.25f).OnComplete([&] { completed = true; });
  Step(4);
  int before = writes;
  Destroy(go);
  Step(1);  // destroyed at the end of this frame: the tween may still run in it
  before = writes;
  // Long enough for both 0.25 s tweens to have completed had they survived the object.
  Step(20);
  EXPECT_EQ(writes, before);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, IgnoringTheTimeScaleKeepsMovingWhileTheGameIsStopped) {
  auto* b = GameObject::Create("B");
  Tweens::MoveLocalX(t, 1, 0.25f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Tweens::MoveLocalX(b->transform(), 1, 0.25f).SetEase(Ease::Linear);
  // Both tweens get the same frames; only the one on unscaled time may advance while game time
  // stands still.
  Time::SetTimeScale(0);
  Step(8);
  EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 0);
}

TEST_F(TweenTest, SpeedBasedTweenTakesDistanceOverSpeed) {
  bool done = false;
  // The third argument is a speed here: the distance to (3, 4, 0) is 5, and 5 / 20 gives 0.25 s.
  Tween tw = Tweens::Move(t, Vector3(3, 4, 0), 20).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = true; });
  // One frame has to pass first, because the duration is worked out when the tween starts.
  Step(1);
  EXPECT_FLOAT_EQ(tw.Duration(), 0.25f);
  Step(14);
  EXPECT_FALSE(done);
  Step(1);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, RotationsTurnByTheGivenAmounts) {
  Tweens::RotateAround(t, Vector3(0, 0, 1), -90, 0.25f).SetEase(Ease::Linear);
  Step(8);
  // Half of -90 is -45, which the Euler angles report within 0..360 as 315.
  EXPECT_NEAR(t->localEulerAngles().z, 315, 1e-3f);
  Step(8);
  EXPECT_NEAR(t->localEulerAngles().z, 270, 1e-3f);
  auto* b = GameObject::Create("B");
  b->transform()->SetLocalEulerAngles({0, 0, 15});
  Tweens::Rotate(b->transform(), Vector3(0, 0, -15), 0.25f).SetEase(Ease::Linear);
  // The short turn from 15 to -15 passes 0 at its middle; the long one would be at 180.
  Step(8);
  EXPECT_NEAR(b->transform()->localEulerAngles().z, 0, 1e-3f) << "the short way round";
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  Tween chained;
  Tween first = Tweens::Scale(t, 2.0f, 0.125f).SetEase(Ease::Linear);
  // Set apart from the declaration so that the lambda can capture the handle by reference. Killing
  // a tween inside its own completion and adding another must not disturb the engine's pass over
  // the running tweens.
  first.OnComplete([&] {
    first.Kill();
    chained = Tweens::Scale(t, 1.0f, 0.125f).SetEase(Ease::Linear);
  });
  Step(8);
  // The chained tween exists by now but hasn't moved the scale yet; it takes its first step in the
  // next frame.
  EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(chained.IsActive());
  Step(8);
  EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
  Tween self = Tweens::Value(go, 0, 1, 1, [](float) {});
  self.OnUpdate([&] { self.Kill(); });
  Step(1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, NamedMotionsKeepAxesLeftOutAndTurnInFullTurns) {
  t->SetLocalScale({1, 1, 7});
  bool done = false;
  Motion::ScaleTo(go, MotionArgs().x(0.5f).y(0.5f).time(0.25f).easeType(Ease::Linear).onComplete([&] { done = true; }));
  Step(8);
  // x and y are half way from 1 to 0.5, while z, which wasn't named, keeps its 7.
  EXPECT_EQ(t->localScale(), Vector3(0.75f, 0.75f, 7));
  Step(8);
  EXPECT_TRUE(done);

  auto* spinner = GameObject::Create("Spinner");
  Motion::RotateBy(spinner, MotionArgs().z(0.25f).time(0.25f).easeType(Ease::Linear).loopType(MotionLoop::Loop));
  Step(8);
  // Motion counts rotation in full turns: 0.25 is 90 degrees, and half of that is 45.
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 45, 1e-3f);
  EXPECT_TRUE(Motion::IsRunning(spinner));
  EXPECT_EQ(Motion::Stop(spinner), 1);
  EXPECT_FALSE(Motion::IsRunning(spinner));

  // The speed sets the time: 3 units at 12 per second take 0.25 s, or 16 frames.
  Motion::MoveTo(go, MotionArgs().x(3).speed(12).easeType(Ease::Linear).isLocal(true));
  Step(16);
  EXPECT_FLOAT_EQ(t->localPosition().x, 3);
}

TEST_F(TweenTest, DelayedCallAndPauseByTarget) {
  int calls = 0;
  Tweens::DelayedCall(go, 0.25f, [&] { ++calls; });
  // Uses up half of the delay before the pause.
  Step(8);
  EXPECT_EQ(Tweens::Pause(go), 1);
  Step(32);
  EXPECT_EQ(calls, 0);
  Tweens::Resume(go);
  // Only the remaining 8 frames are needed, so the pause kept the time already waited.
  Step(8);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
