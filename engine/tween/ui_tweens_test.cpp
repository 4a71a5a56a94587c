/*
 * Checks that tweens on interface components change the right property, are cancelled through the
 * owning object and stop when their component goes.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/testing/engine_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class UITweensTest : public testing::EngineFixture {};

TEST_F(UITweensTest, InterfaceElementsTweenLikeAnyOtherTarget) {
  auto* go = GameObject::Create("Header");
  auto* rt = go->AddComponent<RectTransform>();
  auto* image = go->AddComponent<Image>();
  auto* group = go->AddComponent<CanvasGroup>();
  UITweens::AnchoredPositionY(rt, -80, 0.25f).SetEase(Ease::Linear);
  UITweens::SizeDelta(rt, Vector2(300, 300), 0.25f).SetEase(Ease::Linear);
  UITweens::Alpha(image, 0, 0.25f).SetEase(Ease::Linear);
  UITweens::Alpha(group, 0.5f, 0.25f).SetEase(Ease::Linear);
  Step(8);
  // Frame 8 of 16, so each value is half way: y from 0 to -80, size from 100 to 300, image alpha
  // from 1 to 0, group alpha from 1 to 0.5.
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -40);
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 200);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.75f);
  EXPECT_EQ(Tweens::Cancel(go), 4) << "the object's tweens include its components'";
  UITweens::Color(image, Color{1, 0, 0, 1}, 0.25f).SetEase(Ease::Linear);
  Step(16);
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
  // At 1 s this tween would need 64 frames, so being inactive after 4 can only come from the
  // destroyed component; its object is still there.
  Tween onGone = UITweens::AnchoredPosition(rt, Vector2(5, 5), 1);
  DestroyImmediate(rt);
  Step(4);
  EXPECT_FALSE(onGone.IsActive());
}

}  // namespace
}  // namespace engine
