/*
 * Drives a bar built from JSON and checks what it shows and when it tells its listeners. The first
 * test calls the bar's own `Step`, one value per call. The second uses the fixture's `Step`, which
 * runs whole frames and so reaches the bar through `Update`.
 */
#include "shell/scenes/progress_bar.h"

#include <initializer_list>
#include <string>

#include "engine/testing/engine_fixture.h"
#include "shell/shell_components.h"

using engine::GameObject;

namespace {

class ProgressBarTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image", "imageType": "Filled"},
         {"type": "UI.Text"}, {"type": "ProgressBar"}]}]}]})");
    bar = GameObject::Find("Bar")->GetComponent<ProgressBar>();
  }
  std::string Shown() const { return bar->m_fillText->text; }
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ShowsTheTruncatedPercentOrDone) {
  struct Case {
    float value;
    const char* text;
    float fill;
  };
  for (auto [value, text, fill] : std::initializer_list<Case>{
           {0, "0%", 0}, {0.299f, "29%", 0.299f}, {0.5f, "50%", 0.5f}, {0.999f, "99%", 0.999f}, {1, "100%", 1},
           {1.5f, " Done!", 1}}) {
    // The case with value 1 leaves the bar done, and a done bar no longer redraws; without this
    // reset the 1.5 case would still read "100%".
    bar->m_isDone = false;
    bar->SetValue(value);
    bar->Step();
    EXPECT_EQ(Shown(), text) << value;
    EXPECT_FLOAT_EQ(bar->m_fillImage->fillAmount, fill) << value;
  }
}

TEST_F(ProgressBarTest, DoneFiresOnceOnTheStepAfterFullAndThenForgetsEveryListener) {
  int done = 0, changes = 0, removed = 0;
  bar->OnDone([&] { done++; });
  bar->OnChange([&](float) { changes++; });
  int token = bar->OnDone([&] { removed++; });
  bar->RemoveOnDone(token);
  Step(2);
  EXPECT_EQ(changes, 2);
  bar->SetValue(1);
  Step();
  // This frame has shown 1 and set the flag; the done event waits for the next frame.
  EXPECT_TRUE(bar->m_isDone);
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(changes, 3) << "the done step raises no change";
  int late = 0;
  bar->OnDone([&] { late++; });
  bar->OnChange([&](float) { late++; });
  Step(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(late, 0) << "a listener added after done never hears from the bar";
  EXPECT_EQ(removed, 0);
}

}  // namespace
