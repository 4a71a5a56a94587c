#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class Canvas;
class RectTransform;
class VertexHelper;
struct UIVertex;

/// Something drawn on a canvas. A graphic with `raycastTarget` set takes part in the interface raycast:
/// it is hit where its rectangle (its object's RectTransform) covers the point.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// The nearest canvas above (or on) this object; nullptr when the graphic is not under a canvas.
  Canvas* canvas() const;
  /// Whether a screen point hits this graphic (its rectangle only; the raycaster checks the rest).
  virtual bool Raycast(Vector2 screenPoint) const;

  /// Builds the mesh the graphic would draw: `OnPopulateMesh`, then every active, enabled mesh modifier
  /// on its object (engine/ui/vertex_helper.h) in component order. Returns it as a triangle list.
  std::vector<UIVertex> BuildMesh();
  /// The graphic's own mesh: one quad over its rectangle in its colour (a sliced image: nine).
  virtual void OnPopulateMesh(VertexHelper& vh);

  void Load(const Values& values) override;
};

/// A picture by sprite name. A `Filled` image shows `fillAmount` (0 to 1) of itself.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  bool preserveAspect = false;

  void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

  void OnPopulateMesh(VertexHelper& vh) override;
  void Load(const Values& values) override;
};

/// A text label. Texts are not raycast targets unless content says so.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 14;
  bool richText = true;

  /// The text's own size by the engine's text measure (engine/ui/text_metrics.h): the width of its widest
  /// line unwrapped, and its height wrapped at `wrapWidth` (0 or less: unwrapped).
  float preferredWidth() const;
  float PreferredHeight(float wrapWidth) const;

  void Load(const Values& values) override;
};

}  // namespace engine
