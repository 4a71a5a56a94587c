/*
 * Loads a scene with one graphic whose data exists and one whose data does not, then checks skin,
 * tint, pose and validity. The good graphic is also bent out of its setup pose and put back, which
 * shows that the pose comes from the data.
 */
#include "engine/ui/skeleton_graphic.h"

#include "engine/skeleton/skeleton_data.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

using SkeletonGraphicTest = testing::EngineFixture;

// Packaged data, a skin by name, the setup pose after a change, and the tint; bad data leaves it invalid.
TEST_F(SkeletonGraphicTest, ShowsASkinInItsSetupPoseWithATint) {
  // The data has to be known before the scene loads, because each graphic builds its skeleton when
  // its component is created.
  SkeletonData::FromText("Badge", R"({
    "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 2}],
    "slots": [{"name": "face", "bone": "head", "attachment": "plain"}],
    "skins": {"default": {"face": ["plain"]}, "cat": {"face": ["plain"]}},
    "animations": {}})");
  LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
    {"name": "Badge", "components": [{"type": "UI.RectTransform"},
      {"type": "UI.SkeletonGraphic", "skeletonDataAsset": "Badge", "initialSkinName": "cat", "color": [1, 1, 1, 0.5]}]},
    {"name": "Broken", "components": [{"type": "UI.RectTransform"}, {"type": "UI.SkeletonGraphic", "skeletonDataAsset": "Nobody"}]}]}]})");
  auto* badge = GameObject::Find("Badge")->GetComponent<SkeletonGraphic>();
  ASSERT_TRUE(badge->valid());
  EXPECT_EQ(badge->SkinName(), "cat");
  EXPECT_EQ(badge->color, (Color{1, 1, 1, 0.5f}));
  EXPECT_FLOAT_EQ(badge->skeleton()->BonePosition("head").y, 2);
  // Moves the bone from 2 to 5; the reset below has to bring back 2.
  badge->skeleton()->FindBone("head")->y = 5;
  badge->skeleton()->SetToSetupPose();
  badge->skeleton()->UpdateWorldTransform();
  EXPECT_FLOAT_EQ(badge->skeleton()->BonePosition("head").y, 2);
  EXPECT_FALSE(badge->raycastTarget) << "a picture, not a button";
  EXPECT_FALSE(GameObject::Find("Broken")->GetComponent<SkeletonGraphic>()->valid());
  EXPECT_TRUE(LogContains("SkeletonData: no skeleton data Nobody"));
}

}  // namespace
}  // namespace engine
