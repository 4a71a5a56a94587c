#include "engine/animator.h"

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class AnimatorTest : public testing::EngineFixture {
 protected:
  Animator* MakeAnimator() {
    GameObject* go = Instantiate(R"({"objects": [{"name": "Bottle", "components": [{"type": "Animator", "clips": [
        {"name": "Attention", "length": 0.5}, {"name": "Wobble", "length": 0.25, "loop": true}]}]}]})");
    return go ? go->GetComponent<Animator>() : nullptr;
  }
};

TEST_F(AnimatorTest, PlaysAClipFromContentUntilItsLengthAndTellsSinceWhen) {
  Animator* animator = MakeAnimator();
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(animator->ClipLength("Attention"), 0.5f);
  EXPECT_FLOAT_EQ(animator->ClipLength("Missing"), -1);
  EXPECT_EQ(animator->currentClipName(), "");
  Step(8);  // 0.125 s
  ASSERT_TRUE(animator->Play("Attention"));
  EXPECT_DOUBLE_EQ(animator->playingSince(), 0.125);
  Step(31);
  EXPECT_TRUE(animator->IsPlaying());
  Step(1);  // 0.5 s of clip
  EXPECT_FALSE(animator->IsPlaying());
  Step(8);
  EXPECT_EQ(animator->currentClipName(), "Attention") << "a finished clip stays the current one";
  EXPECT_DOUBLE_EQ(animator->clipTime(), 0.5) << "and holds at its end";

  EXPECT_FALSE(animator->Play("Missing"));
  EXPECT_TRUE(LogContains("Animator::Play: Bottle has no clip Missing"));
  EXPECT_EQ(animator->currentClipName(), "Attention");
  EXPECT_EQ(animator->playCount(), 1);
}

TEST_F(AnimatorTest, ClipTimeRunsOnlyWhileEnabledAndLoopingClipsNeverEnd) {
  Animator* animator = MakeAnimator();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->Play("Wobble"));
  Step(8);
  animator->SetEnabled(false);
  Step(16);
  EXPECT_DOUBLE_EQ(animator->clipTime(), 0.125);
  animator->SetEnabled(true);
  Step(64);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_DOUBLE_EQ(animator->clipTime(), 1.125);
  animator->Play("Wobble");
  EXPECT_DOUBLE_EQ(animator->clipTime(), 0) << "playing again starts from the beginning";
  animator->Stop();
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(animator->currentClip(), nullptr);
}

}  // namespace
}  // namespace engine
