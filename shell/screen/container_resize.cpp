/*
 * Start records the element's width and its height-to-width ratio, and Update works from those
 * fixed values each frame, so repeated scaling does not build up. The other mode adds up the
 * listed heights afresh.
 */
#include "shell/screen/container_resize.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"

void ContainerResize::Load(const engine::Values& v) {
  v.Get("rTransform", rTransform);
  v.Get("rtList", rtList);
  v.Get("padding", padding);
  v.Get("aspectRatio", aspectRatio);
  v.Get("aspectPadding", aspectPadding);
  v.Get("aspectLimit", aspectLimit);
  v.Get("aspectTarget", aspectTarget);
  v.Get("aspectTarget2", aspectTarget2);
}

void ContainerResize::Start() {
  if (!rTransform) rTransform = GetComponent<engine::RectTransform>();
  if (aspectRatio && rTransform) {
    engine::Rect own = rTransform->rect();
    // A zero width has no ratio. startSize then stays 0, and Update leaves the size alone in
    // aspect mode.
    if (own.width != 0) {
      aspect = own.height / own.width;
      startSize = own.width;
    }
  }
}

void ContainerResize::Update() {
  if (!rTransform) return;
  if (aspectRatio) {
    if (startSize == 0 || !aspectTarget || !aspectTarget2) return;
    float widths = aspectTarget2->rect().width + aspectTarget->rect().width;
    float factor = engine::Mathf::Clamp((widths - aspectPadding) / startSize, aspectLimit.x, aspectLimit.y);
    rTransform->SetSizeWithCurrentAnchors(true, startSize * factor);
    // For a 200 by 100 start and a factor of 1.5, the width is 300 and the height 200 * 1.5 * 0.5
    // = 150.
    rTransform->SetSizeWithCurrentAnchors(false, startSize * factor * aspect);
    return;
  }
  float height = padding;
  for (auto& e : rtList)
    if (e && e->gameObject()->activeSelf()) height += e->rect().height;
  rTransform->SetSizeWithCurrentAnchors(false, height);
}
