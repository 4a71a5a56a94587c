/*
 * Builds a toast from its template, sizes it to its text and lets tweens carry it in, fade it and
 * destroy it. `ToastSystem::Show` keeps the one current view in a static reference, which is how
 * the next call finds the toast to replace. `Setup` starts the tweens and returns without waiting
 * for them.
 */
#include "accounts_hub/ui/toast_system.h"

#include "accounts_hub/ui/safe_area_helper.h"
#include "accounts_hub/ui/size_matching.h"
#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

engine::Ref<ToastMessageView>& Current() {
  static engine::Ref<ToastMessageView> view;
  return view;
}
engine::ProcessState::Registrar reset("ToastSystem", [] { Current() = nullptr; });

}  // namespace

void ToastMessageView::Setup(const std::string& message) {
  if (!localRectTransform) localRectTransform = GetComponent<engine::RectTransform>();
  if (text) text->SetText(message);
  engine::Vector2 size = text ? text->GetPreferredSize() : engine::Vector2{};
  size = {size.x + widthPadding, size.y + heightPadding};
  if (!localRectTransform) return;
  localRectTransform->sizeDelta = size;
  // The offset suits a rect anchored at the top with a central pivot. A text 70 high plus 50
  // padding gives 120; at scale 0.5 `half` is 30, and a cut-out of 100 makes the target y -130.
  float half = 0.5f * size.y * transform()->localScale().y;
  engine::UITweens::AnchoredPositionY(localRectTransform.get(), -(SafeAreaHelper::GetTopNotchHeight() + half), MOVE_TIME)
      .SetEase(engine::Ease::InOutCubic);
  // With the defaults, 3 - 2 = 1 s of fading after a delay of 2 s.
  float fadeTime = showDuration - fadeAfter;
  if (background)
    engine::UITweens::Alpha(background.get(), 0, fadeTime).SetDelay(fadeAfter).SetEase(engine::Ease::Linear);
  engine::Ref<engine::GameObject> toast(gameObject());
  engine::Graphic* label = text ? text->MessageText() : nullptr;
  // Without a label an empty call of the same length takes its place, so the toast is still
  // destroyed on time.
  auto last = label ? engine::UITweens::Alpha(label, 0, fadeTime) : engine::Tweens::DelayedCall(this, fadeTime, [] {});
  last.SetDelay(fadeAfter).SetEase(engine::Ease::Linear).OnComplete([toast] {
    if (toast) engine::Destroy(toast.get());
  });
}

void ToastMessageView::Load(const engine::Values& v) {
  v.Get("localRectTransform", localRectTransform);
  v.Get("background", background);
  v.Get("text", text);
  v.Get("showDuration", showDuration);
  v.Get("fadeAfter", fadeAfter);
  v.Get("heightPadding", heightPadding);
  v.Get("widthPadding", widthPadding);
}

ToastMessageView* ToastSystem::currentView() { return Current().get(); }

void ToastSystem::Show(const std::string& message) {
  if (auto* old = Current().get()) engine::DestroyImmediate(old->gameObject());
  Current() = nullptr;
  auto prefab = engine::Prefab::Load(TEMPLATE);
  if (!prefab) return;
  try {
    auto* canvas = engine::FindObjectOfType<engine::Canvas>();
    auto* go = engine::Content::Instantiate(prefab, canvas ? canvas->transform() : nullptr);
    auto* view = go ? go->GetComponent<ToastMessageView>() : nullptr;
    if (!view) return;
    // Stored before `Setup`, so that a toast whose setup throws is still found and removed by the
    // next `Show`.
    Current() = view;
    view->Setup(message);
  } catch (...) {
    // A toast is a courtesy: whatever goes wrong while making it, the caller goes on.
  }
}

}  // namespace Pipwick::SubscriptionUI
