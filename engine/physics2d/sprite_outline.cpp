/*
 * Turns a sprite's visible pixels into a convex polygon and puts it on an object as a collider. Of
 * scans the picture row by row for candidate corners and passes them to Hull, falling back to the
 * sprite's rectangle when there is nothing to wrap. FitNew clears the old polygon colliders, then
 * builds one from that outline. No state is kept between calls, so a changed picture needs a new
 * fit.
 */
#include "engine/physics2d/sprite_outline.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; counter-clockwise, without collinear points.
std::vector<Vector2> Hull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return points;
  // Each pass pushes a point at most once, so twice the count is enough room for both chains.
  std::vector<Vector2> hull(points.size() * 2);
  size_t k = 0;
  for (const Vector2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // Starting at k + 1 keeps the upper chain from popping the rightmost point, where the lower
  // chain ended.
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    const Vector2& p = points[i - 1];
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain ends by pushing the leftmost point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

std::vector<Vector2> SpriteOutline::Of(const std::string& sprite) {
  SpriteInfo info;
  if (!SpriteTable::Find(sprite, info)) return {};
  const float ppu = info.pixelsPerUnit > 0 ? info.pixelsPerUnit : 100;
  const float hw = info.width / ppu * 0.5f, hh = info.height / ppu * 0.5f;
  std::vector<Vector2> rect{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  std::shared_ptr<const Texture2D> pixels = SpriteTable::Pixels(sprite);
  if (!pixels || pixels->width() <= 0 || pixels->height() <= 0) return rect;
  // Pixel corners in local units: the picture spans the sprite's rectangle whatever its pixel count.
  const float sx = info.width / ppu / static_cast<float>(pixels->width());
  const float sy = info.height / ppu / static_cast<float>(pixels->height());
  std::vector<Vector2> corners;
  for (int y = 0; y < pixels->height(); ++y) {
    // Only the leftmost and rightmost visible pixel of a row can lie on the hull.
    int first = -1, last = -1;
    for (int x = 0; x < pixels->width(); ++x)
      if (pixels->GetPixel(x, y).a > 0) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    // The right edge of a pixel is one past its index: 200 pixels at 100 a unit with first 5 and
    // last 195 give x = -0.95 and 0.96.
    for (int x : {first, last + 1})
      for (int dy : {0, 1}) corners.push_back({static_cast<float>(x) * sx - hw, static_cast<float>(y + dy) * sy - hh});
  }
  if (corners.empty()) return rect;
  std::vector<Vector2> hull = Hull(std::move(corners));
  return hull.size() >= 3 ? hull : rect;
}

PolygonCollider2D* SpriteOutline::FitNew(GameObject* object, const std::string& sprite) {
  if (!object) return nullptr;
  // This comes before the lookup, so an unknown sprite leaves the object without a polygon
  // collider.
  for (auto* old : object->GetComponents<PolygonCollider2D>()) DestroyImmediate(old);
  std::vector<Vector2> outline = Of(sprite);
  if (outline.empty()) return nullptr;
  auto* collider = object->AddComponent<PolygonCollider2D>();
  collider->SetPoints(std::move(outline));
  return collider;
}

}  // namespace engine
