/*
 * Fits a rectangle into its parent by writing its anchors, position and size. The setters and
 * `OnEnable` apply this at once; `LateUpdate` compares the parent's size with the one `Apply` last
 * noted and applies it again when they differ.
 */
#include "engine/ui/ratio_fitter.h"

#include "engine/content.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
  mode_ = mode;
  Apply();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  ratio_ = ratio;
  Apply();
}

void AspectRatioFitter::OnEnable() { Apply(); }

void AspectRatioFitter::LateUpdate() {
  Transform* parent = transform()->parent();
  auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!parentRect) return;
  Rect r = parentRect->rect();
  if (r.width != parent_w_ || r.height != parent_h_) Apply();
}

void AspectRatioFitter::Apply() {
  // A ratio of 0 would divide by zero below.
  if (mode_ != AspectMode::FitInParent || ratio_ <= 0) return;
  auto* rect = gameObject()->GetComponent<RectTransform>();
  Transform* parent = transform()->parent();
  auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rect || !parentRect) return;
  Rect r = parentRect->rect();
  parent_w_ = r.width;
  parent_h_ = r.height;
  // Full width is tried first: at ratio 2, a parent of 400 by 100 gives 400 by 200, which is too
  // high, so it becomes 200 by 100.
  float width = r.width, height = r.width / ratio_;
  if (height > r.height) {
    height = r.height;
    width = r.height * ratio_;
  }
  // Anchors that meet in one point make `sizeDelta` the whole size.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {width, height};
}

void AspectRatioFitter::Load(const Values& values) {
  values.GetEnum("aspectMode", mode_, {{"None", AspectMode::None}, {"FitInParent", AspectMode::FitInParent}});
  values.Get("aspectRatio", ratio_);
}

}  // namespace engine
