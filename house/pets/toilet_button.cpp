/*
 * Plays the button's press and release as two chained scale tweens and flushes the toilet at the
 * click itself, without waiting for either. `Start` must run before the first click, as it records
 * the scale to return to.
 */
#include "house/pets/toilet_button.h"

#include "engine/content.h"
#include "engine/tween/tween.h"
#include "house/neighbours.h"

void ToiletButton::Load(const engine::Values& v) {
  if (v.Has("toilet")) LoadInterfaceRef<IToilet>(v, "toilet", toilet, "ToiletButton");
  v.Get("clickScale", clickScale);
}

void ToiletButton::Start() { originalScale = transform()->localScale(); }

void ToiletButton::OnClick() {
  // The tween may outlive the button, so the callback holds a `Ref` and tests it before use.
  engine::Ref<ToiletButton> self(this);
  engine::Tweens::Scale(transform(), engine::Vector3{clickScale.x, clickScale.y, 0}, 0.2f)
      .SetEase(engine::Ease::OutElastic)
      .OnComplete([self] {
        if (self) self->ScaleBack();
      });
  if (auto* t = dynamic_cast<IToilet*>(toilet.get())) t->FlushToilet();
}

void ToiletButton::ScaleBack() {
  engine::Tweens::Scale(transform(), engine::Vector3{originalScale.x, originalScale.y, 0}, 0.5f)
      .SetEase(engine::Ease::OutElastic);
}
