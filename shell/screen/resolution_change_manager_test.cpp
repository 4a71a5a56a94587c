/*
 * Checks when the resolution event is raised, that one manager per scene holds the instance, and
 * how UIScaler reacts to both. The tests set a fake device size, then step frames, because the
 * manager only looks at the size in Start and Update. The last test builds its objects from scene
 * text, so it also covers loading by type name.
 */
#include "shell/screen/resolution_change_manager.h"

#include "engine/canvas_scaler.h"
#include "engine/device.h"
#include "shell/screen/ui_scaler.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::Device;

class ResolutionChangeManagerTest : public shell::testing::ShellFixture {};

TEST_F(ResolutionChangeManagerTest, ReportsTheSizeAtStartAndAOnePixelResizeInTheSameFrame) {
  Device::SetScreenSize(1920, 1080);
  auto* manager = engine::GameObject::Create("Resolution")->AddComponent<ResolutionChangeManager>();
  std::vector<std::pair<int, int>> seen;
  // Added before the first step, since the first report is raised by Start.
  manager->OnResolutionChange.Add([&](int w, int h) { seen.emplace_back(w, h); });
  EXPECT_EQ(ResolutionChangeManager::Instance(), manager);
  // Start and Update may both check here, but Start has stored the size by then, so one event
  // results.
  Step();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(1920, 1080));
  Step(5);
  EXPECT_EQ(seen.size(), 1u);
  Device::SetScreenSize(1920, 1081);
  Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], std::make_pair(1920, 1081));
}

TEST_F(ResolutionChangeManagerTest, ASecondManagerRemovesItselfAndNoneSurvivesASceneLoad) {
  auto* first = engine::GameObject::Create("A")->AddComponent<ResolutionChangeManager>();
  // A Ref turns false once its object is destroyed, so the test can ask about it afterwards.
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("B"));
  second->AddComponent<ResolutionChangeManager>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(ResolutionChangeManager::Instance(), first);
  LoadScene(R"({"objects": []})", "Game");
  EXPECT_EQ(ResolutionChangeManager::Instance(), nullptr);
}

TEST_F(ResolutionChangeManagerTest, UIScalerMatchesWidthUpToThreeByTwoAndHeightBeyond) {
  EXPECT_EQ(UIScaler::MatchFor(1.5f), 0) << "exactly 1.5: width";
  EXPECT_EQ(UIScaler::MatchFor(4.0f / 3), 0);
  EXPECT_EQ(UIScaler::MatchFor(1.51f), 1);

  Device::SetScreenSize(2340, 1080);
  // 2340 / 1080 is about 2.17, above 1.5, so the loaded 0.5 must become 1.
  LoadScene(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "UI.CanvasScaler", "matchWidthOrHeight": 0.5}, {"type": "UIScaler"}]},
    {"name": "Resolution", "components": [{"type": "ResolutionChangeManager"}]}]})");
  auto* scaler = engine::GameObject::Find("Canvas")->GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1) << "applied when created";
  Step();
  Device::SetScreenSize(1536, 1024);  // a tablet shape, 3:2
  Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  Device::SetScreenSize(2048, 1024);
  Step();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
}

}  // namespace
