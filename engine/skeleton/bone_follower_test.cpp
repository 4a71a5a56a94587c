/*
 * The fixture registers a two-bone skeleton, loads a scene whose can follows the hand bone of the
 * arm, and compares the can's world position after frame steps. Expected numbers add up the arm
 * object's position, the bone's position in the skeleton and the follower's offset.
 */
#include "engine/skeleton/bone_follower.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// "hand" sits 1 right and 2 up of the root, and the "reach" animation keys its x from 0 to 4 over 1 s.
const char* const ARM = R"({
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 1, "y": 2}],
  "animations": {"reach": {"duration": 1, "bones": {"hand": [{"time": 0, "x": 0}, {"time": 1, "x": 4}]}}}})";

class BoneFollowerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Must run before LoadScene: SkeletonAnimation asks for "Arm" when it is created, and finds
    // this text in the cache instead of reading a file.
    ASSERT_TRUE(SkeletonData::FromText("Arm", ARM));
    LoadScene(R"({"objects": [
      {"id": "arm", "name": "Arm", "position": [10, 0, 0], "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "Arm"}]},
      {"name": "Can", "position": [-3, -3, 0], "components": [
        {"type": "BoneFollower", "skeletonAnimation": {"ref": "arm"}, "boneName": "hand", "offset": [0.5, 0, 0]}]}]})");
    arm = FindObjectOfType<SkeletonAnimation>();
    follower = FindObjectOfType<BoneFollower>();
  }
  Vector3 At() const { return follower->transform()->position(); }
  SkeletonAnimation* arm = nullptr;
  BoneFollower* follower = nullptr;
};

TEST_F(BoneFollowerTest, TheObjectSitsOnTheBonePlusItsOffsetAsTheBoneMoves) {
  Step();
  // 10 (arm object) + 1 (hand) + 0.5 (offset).
  EXPECT_FLOAT_EQ(At().x, 11.5f);
  EXPECT_FLOAT_EQ(At().y, 2);
  arm->state()->SetAnimation(0, "reach", false);
  StepSeconds(0.5);
  // 10 + 2 + 0.5, the keyed x having replaced the setup value 1.
  EXPECT_NEAR(At().x, 12.5f, 1e-4) << "halfway through the reach (x 2 of 4), as the skeleton was posed this frame";
  arm->transform()->SetPosition({0, 1, 0});
  Step();
  EXPECT_NEAR(At().y, 3, 1e-4) << "the skeleton's object places the bone";
}

TEST_F(BoneFollowerTest, ADisabledFollowerOrAMissingBoneLeavesTheObjectWhereItWasPut) {
  follower->SetEnabled(false);
  Step();
  EXPECT_FLOAT_EQ(At().x, -3);
  follower->SetEnabled(true);
  follower->transform()->SetLocalPosition({2.5f, 1.75f, 0});
  follower->Follow(arm, "watering can left");
  // Three frames, so that a warning repeated per frame would be counted three times below.
  Step(3);
  EXPECT_FLOAT_EQ(At().x, 2.5f);
  EXPECT_FLOAT_EQ(At().y, 1.75f);
  int warnings = 0;
  for (const auto& e : Log::History()) warnings += e.text.find("has no bone \"watering can left\"") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "one line, not one a frame";
  follower->Follow(arm, "hand");
  // No Step comes between Follow and this check.
  EXPECT_FLOAT_EQ(At().x, 11.5f) << "following a bone moves there at once";
}

}  // namespace
}  // namespace engine
