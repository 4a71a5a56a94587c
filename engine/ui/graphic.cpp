#include "engine/ui/graphic.h"

#include "engine/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 p) const {
  auto* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(p);
}

void Graphic::Load(const Values& v) {
  v.Get("color", color);
  v.Get("raycastTarget", raycastTarget);
}

void Image::Load(const Values& v) {
  Graphic::Load(v);
  v.Get("sprite", sprite);
  // "type" names the component in content, so the image type is read as "imageType".
  v.GetEnum("imageType", type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Tiled", Type::Tiled}, {"Filled", Type::Filled}});
  v.GetEnum("fillMethod", fillMethod,
            {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
             {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360}});
  if (v.Get("fillAmount", fillAmount)) fillAmount = Mathf::Clamp01(fillAmount);
  v.Get("preserveAspect", preserveAspect);
}

void Text::Load(const Values& v) {
  Graphic::Load(v);
  v.Get("text", text);
  v.Get("fontSize", fontSize);
  v.Get("richText", richText);
}

}  // namespace engine
