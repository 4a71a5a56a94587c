#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;
class PolygonCollider2D;

/// Fitting 2D polygon colliders to sprites at run time, for pictures that change while the game runs (a
/// hat or a sticker chosen by the player).
class SpriteOutline {
 public:
  /// The outline of the packaged sprite `sprite` in its object's local units, centred on the object's
  /// origin as a `SpriteRenderer` draws it: the convex hull of the corners of its pixels with an alpha
  /// above 0, counter-clockwise. Without readable pixels (no picture file) the sprite's whole rectangle;
  /// empty, with the sprite table's log line, when the table has no such sprite; the whole rectangle also
  /// for a picture without a single visible pixel.
  static std::vector<Vector2> Of(const std::string& sprite);
  /// Replaces `object`'s polygon colliders by a new one fitted to `sprite` (`Of`); the new collider, or
  /// null (no collider made) when the outline is empty. The old colliders are destroyed at once, so
  /// queries in the same frame see only the new one.
  static PolygonCollider2D* FitNew(GameObject* object, const std::string& sprite);
};

}  // namespace engine
