#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// A strip through a list of points, `startWidth` wide at the first point and `endWidth` at the last.
/// The points are in the object's local space unless `useWorldSpace` is set. As every renderer here it
/// keeps what it would draw: the points, widths and colours are read back as they were set.
///
/// Content fields (besides the renderer's): "positions" (list of [x, y, z]), "useWorldSpace",
/// "startWidth", "endWidth", "startColor", "endColor".
class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows (new points at the origin) or shortens the list.
  void SetPositionCount(int count);
  /// The point at `index`; the origin for an index outside the list.
  Vector3 GetPosition(int index) const;
  /// Sets the point at `index`; an index outside the list is ignored.
  void SetPosition(int index, Vector3 position);
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  /// The point at `index` in world space (through the object's transform unless `useWorldSpace`).
  Vector3 GetWorldPosition(int index) const;

  void Load(const Values& values) override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
