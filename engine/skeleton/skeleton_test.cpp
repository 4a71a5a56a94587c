/*
 * These tests check how skeleton data is parsed and cached, and how a skeleton built from it is
 * posed, skinned and measured. Most tests parse PUPPET, wrap the result in their own Skeleton and
 * compare bones or slots after animations are applied. Parsed data stays the shared source, while
 * pose, skin and attachments change on the skeleton, so SetToSetupPose can return to what the data
 * says. The last test goes through a SkeletonAnimation component on a scaled game object to reach
 * world units.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// Several tests depend on details here: walk lists its event at 0.5 before the one at 0, blink
// gives no duration, and the arm's setup rotation of 90 differs from its first key of 0. Changing
// a number changes the expected values below.
const char* const PUPPET = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90},
            {"name": "hand", "parent": "arm", "x": 2}],
  "slots": [{"name": "face", "bone": "root", "attachment": "smile"}],
  "skins": {"default": {"face": ["smile", "frown"]}, "cat": {"face": ["whiskers"]}},
  "animations": {
    "walk": {"duration": 1, "bones": {"arm": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 90}]},
             "events": [{"time": 0.5, "name": "step", "int": 2, "string": "left"}, {"time": 0, "name": "step"}]},
    "blink": {"slots": {"face": [{"time": 0.25, "attachment": "frown"}, {"time": 0.5, "attachment": ""}]}}
  }})";

using SkeletonTest = testing::EngineFixture;

TEST_F(SkeletonTest, PackagedDataIsReadOnceAndShared) {
  auto intro = SkeletonData::Load("PipwickIntro");
  ASSERT_TRUE(intro);
  const Animation* main = intro->FindAnimation("intro");
  ASSERT_TRUE(main);
  EXPECT_FLOAT_EQ(main->duration, 2.75f);
  std::vector<std::string> events;
  for (auto& e : main->events) events.push_back(e.name);
  EXPECT_EQ(events, (std::vector<std::string>{"sound", "loader", "wink"}));
  EXPECT_TRUE(intro->FindAnimation("introLoop"));
  // Compares the returned handles, not their contents, so a second parse of equal data would fail
  // here.
  EXPECT_EQ(SkeletonData::Load("PipwickIntro"), intro) << "cached";
  EXPECT_TRUE(SkeletonData::Load("Title"));
}

TEST_F(SkeletonTest, MissingOrBrokenDataIsNullWithOneLine) {
  EXPECT_FALSE(SkeletonData::Load("Nobody"));
  EXPECT_TRUE(LogContains("SkeletonData: no skeleton data Nobody"));
  // A name with a path in it is turned down with its own message, separate from the one for a name
  // that has no data.
  EXPECT_FALSE(SkeletonData::Load("../scenes/PipwickIntro"));
  EXPECT_TRUE(LogContains("SkeletonData: not a skeleton name"));
  EXPECT_FALSE(SkeletonData::FromText("Broken", "{\"bones\": ["));
  EXPECT_TRUE(LogContains("SkeletonData: Broken is not valid skeleton data"));
}

TEST_F(SkeletonTest, DurationDefaultsToTheLastKeyAndEventsAreSorted) {
  auto data = SkeletonData::FromText("Puppet", PUPPET);
  ASSERT_TRUE(data);
  // The later of blink's two slot keys is at 0.5, so slot keys count towards the default duration.
  EXPECT_FLOAT_EQ(data->FindAnimation("blink")->duration, 0.5f);
  auto& events = data->FindAnimation("walk")->events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FLOAT_EQ(events[0].time, 0);
  // The int and string belong to the event at 0.5, which the text lists first, so finding them at
  // index 1 shows that whole events were reordered.
  EXPECT_EQ(events[1].intValue, 2);
  EXPECT_EQ(events[1].stringValue, "left");
}

TEST_F(SkeletonTest, WorldTransformFollowsTheParentChain) {
  Skeleton skeleton(SkeletonData::FromText("Puppet", PUPPET));
  Vector2 arm = skeleton.BonePosition("arm");
  Vector2 hand = skeleton.BonePosition("hand");
  EXPECT_NEAR(arm.x, 1, 1e-5);
  EXPECT_NEAR(arm.y, 0, 1e-5);
  // The hand sits at (2, 0) in the arm's space. A turn of 90 degrees makes that (0, 2), and the
  // arm's own (1, 0) brings it to (1, 2). The tolerance absorbs rounding in the sine and cosine.
  EXPECT_NEAR(hand.x, 1, 1e-5) << "the arm is turned by 90 degrees";
  EXPECT_NEAR(hand.y, 2, 1e-5);
}

TEST_F(SkeletonTest, PoseAtAGivenTime) {
  auto data = SkeletonData::FromText("Puppet", PUPPET);
  const Animation* walk = data->FindAnimation("walk");
  struct Case {
    float time;
    bool loop;
    float rotation;
  };
  // Keys replace the setup rotation instead of adding to it: time 0 gives 0, not 90. Halfway gives
  // 45, time 2 without looping holds the last key, 1.25 looped over a duration of 1 wraps to 0.25
  // and gives 22.5, and a negative time takes the first key.
  for (auto [time, loop, rotation] : std::initializer_list<Case>{
           {0, false, 0}, {0.5f, false, 45}, {2, false, 90}, {1.25f, true, 22.5f}, {-1, false, 0}}) {
    // A new skeleton for each case keeps one pose from leaking into the next.
    Skeleton skeleton(data);
    walk->Apply(skeleton, time, loop);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, rotation) << time << " loop " << loop;
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 1) << "unkeyed values keep their pose";
  }
}

TEST_F(SkeletonTest, SlotKeysHoldUntilTheNextAndNothingBeforeTheFirst) {
  auto data = SkeletonData::FromText("Puppet", PUPPET);
  const Animation* blink = data->FindAnimation("blink");
  Skeleton skeleton(data);
  // The first key is at 0.25, so at 0.1 the slot keeps its setup attachment. At 0.3 the key at
  // 0.25 is in force, and at exactly 0.5 the next one already applies.
  blink->Apply(skeleton, 0.1f, false);
  EXPECT_EQ(skeleton.FindSlot("face")->attachment, "smile");
  blink->Apply(skeleton, 0.3f, false);
  EXPECT_EQ(skeleton.FindSlot("face")->attachment, "frown");
  blink->Apply(skeleton, 0.5f, false);
  EXPECT_EQ(skeleton.FindSlot("face")->attachment, "");
  skeleton.SetToSetupPose();
  EXPECT_EQ(skeleton.FindSlot("face")->attachment, "smile");
}

TEST_F(SkeletonTest, SetupPoseUndoesAnimation) {
  auto data = SkeletonData::FromText("Puppet", PUPPET);
  Skeleton skeleton(data);
  data->FindAnimation("walk")->Apply(skeleton, 0.5f, false);
  skeleton.SetToSetupPose();
  // Walk leaves the arm at 45 at time 0.5, so 90 can only come from the setup pose.
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90);
}

TEST_F(SkeletonTest, SkinsOfferAttachments) {
  Skeleton skeleton(SkeletonData::FromText("Puppet", PUPPET));
  EXPECT_EQ(skeleton.skin().name, "default");
  // The fallback goes one way: cat can use what default offers, but default does not see whiskers,
  // which only cat has.
  EXPECT_FALSE(skeleton.SetAttachment("face", "whiskers"));
  EXPECT_TRUE(LogContains("Skeleton::SetAttachment: no attachment whiskers for slot face in skin default"));
  ASSERT_TRUE(skeleton.SetSkin("cat"));
  EXPECT_TRUE(skeleton.SetAttachment("face", "whiskers"));
  EXPECT_TRUE(skeleton.SetAttachment("face", "frown")) << "the default skin backs every skin";
  EXPECT_TRUE(skeleton.SetAttachment("face", ""));
  EXPECT_FALSE(skeleton.SetAttachment("nose", "smile"));
  EXPECT_FALSE(skeleton.SetSkin("dog"));
  EXPECT_TRUE(LogContains("Skeleton::SetSkin: Puppet has no skin dog"));
  // A failed SetSkin leaves the earlier skin in place.
  EXPECT_EQ(skeleton.skin().name, "cat");
}

TEST_F(SkeletonTest, RenderedBoundsCoverTheShownSizedAttachmentsInTheWorld) {
  ASSERT_TRUE(SkeletonData::FromText("Egg", R"({
    "bones": [{"name": "root"}, {"name": "top", "parent": "root", "y": 1}],
    "slots": [{"name": "shell", "bone": "root", "attachment": "shell"}, {"name": "crack", "bone": "top"},
              {"name": "shine", "bone": "top", "attachment": "shine"}],
    "skins": {"default": {"shell": [{"name": "shell", "width": 2, "height": 1}], "shine": ["shine"],
                          "crack": [{"name": "crack1", "width": 1, "height": 0.5}, {"name": "bad", "width": 1}]}}})"));
  EXPECT_TRUE(LogContains("attachment bad: a size needs a width and a height of 0 or more"));
  auto* go = GameObject::Create("Egg");
  go->transform()->SetPosition({3, 0, 0});
  go->transform()->SetLocalScale({2, 2, 1});
  auto* egg = go->AddComponent<SkeletonAnimation>();
  egg->skeletonDataAsset = "Egg";
  egg->Initialize(true);
  ASSERT_TRUE(egg->valid());
  egg->ApplyState();
  Rect bounds;
  ASSERT_TRUE(egg->RenderedBounds(bounds)) << "the unsized shine does not count, the shell does";
  // The rect reads x, y, width, height. The 2 by 1 shell is centred on the root, so doubled and
  // moved to x 3 it spans x 1 to 5 and y -1 to 1.
  EXPECT_EQ(bounds, (Rect{1, -1, 4, 2}));
  ASSERT_TRUE(egg->skeleton()->SetAttachment("crack", "crack1"));
  ASSERT_TRUE(egg->RenderedBounds(bounds));
  // The crack is 2 by 1 in the world, centred at (3, 2). Its top edge at 2.5 raises the height to
  // 3.5, while its x range of 2 to 4 lies within the shell's.
  EXPECT_EQ(bounds, (Rect{1, -1, 4, 3.5f})) << "the crack sits on the top bone, 2 world units up";
  egg->skeleton()->SetAttachment("shell", "");
  egg->skeleton()->SetAttachment("crack", "");
  EXPECT_FALSE(egg->RenderedBounds(bounds));
  // When nothing sized is shown, the rect from the earlier call is cleared as well.
  EXPECT_EQ(bounds, Rect{});
}

}  // namespace
}  // namespace engine
