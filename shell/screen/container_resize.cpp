#include "shell/screen/container_resize.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "shell/interface_access.h"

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
  if (!rTransform) rTransform = gameObject();
  engine::Vector2 own;
  if (aspectRatio && InterfaceAccess::Get().GetSize(rTransform, own) && own.x != 0) {
    aspect = own.y / own.x;
    startSize = own.x;
  }
}

void ContainerResize::Update() {
  auto& ui = InterfaceAccess::Get();
  engine::Vector2 own;
  if (!rTransform || !ui.GetSize(rTransform, own)) return;
  if (aspectRatio) {
    engine::Vector2 a, b;
    if (startSize == 0 || !aspectTarget || !aspectTarget2 || !ui.GetSize(aspectTarget, a) ||
        !ui.GetSize(aspectTarget2, b))
      return;
    float factor = engine::Mathf::Clamp((b.x + a.x - aspectPadding) / startSize, aspectLimit.x, aspectLimit.y);
    ui.SetSize(rTransform, {startSize * factor, startSize * factor * aspect});
    return;
  }
  float height = padding;
  for (auto& e : rtList) {
    engine::Vector2 size;
    if (e && e->activeSelf() && ui.GetSize(e, size)) height += size.y;
  }
  ui.SetSize(rTransform, {own.x, height});
}
