/*
 * Builds the meshes of interface graphics, tests points against them and reads their content
 * values. BuildMesh has the virtual OnPopulateMesh fill a VertexHelper, lets the object's mesh
 * modifiers edit it, then flattens the result into a vertex stream. Image replaces only the
 * filling step, and Text keeps the base quad.
 */
#include "engine/ui/graphic.h"

#include "engine/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 p) const {
  auto* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(p);
}

namespace {

// Corners go around the rectangle from (x0, y0) by way of (x0, y1), and each quad spans the full 0
// to 1 texture range.
void AddQuad(VertexHelper& vh, float x0, float y0, float x1, float y1, Color32 color) {
  auto vertex = [&](float x, float y, float u, float v) { return UIVertex{{x, y, 0}, color, {u, v}}; };
  UIVertex quad[4] = {vertex(x0, y0, 0, 0), vertex(x0, y1, 0, 1), vertex(x1, y1, 1, 1), vertex(x1, y0, 1, 0)};
  vh.AddUIVertexQuad(quad);
}

// A graphic without a RectTransform gets a default Rect, so mesh building needs no null check.
Rect OwnRect(const Graphic& g) {
  auto* rt = g.rectTransform();
  return rt ? rt->rect() : Rect{};
}

}  // namespace

std::vector<UIVertex> Graphic::BuildMesh() {
  VertexHelper vh;
  OnPopulateMesh(vh);
  // Each modifier works on what the previous one left. The cast reaches the component side of the
  // interface to read its enabled state; a modifier that is no Component is skipped.
  if (gameObject())
    for (auto* modifier : gameObject()->GetComponents<IMeshModifier>())
      if (auto* c = dynamic_cast<Component*>(modifier); c && c->isActiveAndEnabled()) modifier->ModifyMesh(vh);
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  return stream;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  // Replaces whatever the helper held, so filling it twice does not double the quad.
  vh.Clear();
  Rect r = OwnRect(*this);
  AddQuad(vh, r.x, r.y, r.x + r.width, r.y + r.height, Color32::From(color));
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  // Simple, Tiled and Filled images all take the single base quad.
  if (type != Type::Sliced) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  // Nine quads: the picture's borders are not known headless, so the rectangle is cut in thirds.
  vh.Clear();
  Rect r = OwnRect(*this);
  Color32 c = Color32::From(color);
  // Four edges bound three strips: x 0 and width 90 give 0, 30, 60, 90. Neighbouring quads share
  // these values and so leave no gap.
  float xs[4] = {r.x, r.x + r.width / 3, r.x + 2 * r.width / 3, r.x + r.width};
  float ys[4] = {r.y, r.y + r.height / 3, r.y + 2 * r.height / 3, r.y + r.height};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) AddQuad(vh, xs[col], ys[row], xs[col + 1], ys[row + 1], c);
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
  // Clamped only when content supplies a value: 1.4 becomes 1.
  if (v.Get("fillAmount", fillAmount)) fillAmount = Mathf::Clamp01(fillAmount);
  v.Get("preserveAspect", preserveAspect);
}

float Text::preferredWidth() const { return TextMetrics::PreferredWidth(text, static_cast<float>(fontSize), richText); }

float Text::PreferredHeight(float wrapWidth) const {
  return TextMetrics::PreferredHeight(text, static_cast<float>(fontSize), richText, wrapWidth);
}

// The constructor has already turned raycastTarget off, so the base Load changes that only where
// content sets it.
void Text::Load(const Values& v) {
  Graphic::Load(v);
  v.Get("text", text);
  v.Get("fontSize", fontSize);
  v.Get("richText", richText);
}

}  // namespace engine
