/*
 * Exercises the popup in loaded scenes, stepping frames to watch it grow, settle at full size,
 * close through its button and start hidden by default.
 */
#include "shell/popups/popup_base.h"

#include "engine/audio/audio.h"
#include "shell/popups/ui_button_close_popup_on_click.h"
#include "shell/testing/shell_fixture.h"

namespace {

class PopupBaseTest : public shell::testing::ShellFixture {};

TEST_F(PopupBaseTest, GrowsInWhenShownAndGoesOffTheFrameAfterItIsHidden) {
  // The sound controller is included so that closing the popup leaves an entry in the audio
  // history.
  LoadScene(R"({"objects": [{"template": "SoundController"},
      {"id": "hint", "name": "Hint", "components": [{"type": "PopupBase", "defaultState": "BeginShow"}]},
      {"name": "Close", "components": [{"type": "UIButtonClosePopupOnClick", "popup": {"ref": "hint"}}]}]})");
  auto* hint = engine::GameObject::Find("Hint")->GetComponent<PopupBase>();
  Step();
  EXPECT_EQ(hint->state, PopupBase::PopupState::BeginShow);
  EXPECT_GT(hint->scale, 0.0f);
  EXPECT_LT(hint->scale, 1.0f) << "the first frame takes one smoothing step from nothing";
  // Smooth damping slows down as it nears 1, so the test waits for the state with a cap of 200
  // instead of expecting a fixed frame count.
  ASSERT_TRUE(StepUntil([&] { return hint->state == PopupBase::PopupState::Active; }, 200));
  EXPECT_FLOAT_EQ(hint->transform()->localScale().x, 1.0f);

  // Clearing first makes the count of 1 below belong to Close alone.
  engine::Audio::ClearHistory();
  engine::GameObject::Find("Close")->GetComponent<UIButtonClosePopupOnClick>()->Close();
  EXPECT_EQ(hint->state, PopupBase::PopupState::BeginHide);
  EXPECT_TRUE(hint->gameObject()->activeSelf()) << "hiding takes effect on the next frame";
  ASSERT_EQ(engine::Audio::History().size(), 1u);
  Step();
  EXPECT_EQ(hint->state, PopupBase::PopupState::Inactive);
  EXPECT_FALSE(hint->gameObject()->activeSelf());
}

TEST_F(PopupBaseTest, StartsHiddenByDefault) {
  // No defaultState is given, so the member's initial BeginHide applies and Start goes through
  // Hide before Update switches the object off.
  LoadScene(R"({"objects": [{"name": "Hint", "components": [{"type": "PopupBase"}]}]})");
  auto* go = engine::GameObject::Find("Hint");
  Step(2);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->GetComponent<PopupBase>()->state, PopupBase::PopupState::Inactive);
}

}  // namespace
