/*
 * Switches a height and a picture between two states. In `ToggleHeight` the animated calls meet in
 * `Animate`, which stores the new state before the movement begins, while `SetExpanded` writes the
 * height directly. `ToggleSprite` writes through `SetState` and, when it has an image, reads its
 * state back from the sprite shown there.
 */
#include "accounts_hub/ui/toggles.h"

#include "engine/content.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

float ToggleHeight::GetHeight(bool state) const {
  if (predefinedHeights) return state ? expandedHeight : contractedHeight;
  return state ? ExpandedHeight : ContractedHeight;
}

void ToggleHeight::SetTargetHeight(float height) {
  if (target) target->sizeDelta = {target->sizeDelta.x, height};
}

void ToggleHeight::SetExpanded(bool state) {
  SetTargetHeight(GetHeight(state));
  expanded = state;
  ExpandStateChangeStarted.Invoke(state);
  ExpandStateChangeEnded.Invoke(state);
}

void ToggleHeight::Toggle() { Animate(!expanded); }

void ToggleHeight::Expand(bool expand) {
  if (expand != expanded) Animate(expand);
}

void ToggleHeight::Refresh() { Animate(expanded); }

void ToggleHeight::Animate(bool state) {
  // Two tweens must not write the same height; the cancelled one raises no
  // `ExpandStateChangeEnded`.
  if (animationID > 0) engine::Tweens::Cancel(animationID);
  expanded = state;
  ExpandStateChangeStarted.Invoke(state);
  // With nothing to move, the end is still reported, within the same call.
  if (!target) {
    ExpandStateChangeEnded.Invoke(state);
    return;
  }
  engine::Ref<ToggleHeight> self(this);
  // The width is read once, here, and stays the tween's target throughout.
  auto tween = engine::UITweens::SizeDelta(target.get(), {target->sizeDelta.x, GetHeight(state)}, time)
                   .SetEase(engine::Ease::InOutQuad)
                   .OnComplete([self, state] {
                     if (self) self->ExpandStateChangeEnded.Invoke(state);
                   });
  animationID = tween.id();
}

void ToggleHeight::Load(const engine::Values& v) {
  v.Get("target", target);
  v.Get("time", time);
  v.Get("predefinedHeights", predefinedHeights);
  v.Get("contractedHeight", contractedHeight);
  v.Get("expandedHeight", expandedHeight);
  v.Get("expanded", expanded);
}

void ToggleSprite::SetState(bool on) {
  state_ = on;
  if (image) image->sprite = on ? onSprite : offSprite;
}

// The image outranks `state_`, so a sprite set from elsewhere changes the answer.
bool ToggleSprite::On() const { return image ? image->sprite == onSprite : state_; }

void ToggleSprite::Awake() { SetState(defaultState); }

// A sprite that is neither of the two counts as off, so enabling then replaces it with
// `offSprite`.
void ToggleSprite::OnEnable() { SetState(On()); }

void ToggleSprite::Load(const engine::Values& v) {
  v.Get("image", image);
  v.Get("offSprite", offSprite);
  v.Get("onSprite", onSprite);
  v.Get("defaultState", defaultState);
}

}  // namespace Pipwick::SubscriptionUI
