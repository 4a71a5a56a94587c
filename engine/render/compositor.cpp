/*
 * Draws the quads a camera sees into its target texture on the CPU. Render has Collect turn a
 * visible renderer into an Item (size, mirroring, texture layers), drops those outside the clip
 * planes, sorts the rest back to front and hands them to Draw, which maps target pixels back into
 * the quad's local space and mixes in texels through Blend. There is no depth buffer, so the
 * sorted order alone decides what ends on top. HookFrames subscribes RenderFrame to the engine's
 * post-frame event to do this for active cameras.
 */
#include "engine/render/compositor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/color32.h"
#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct State {
  // Cleared by a process reset, so the next HookFrames call subscribes again.
  bool hooked = false;
};
State& Get() {
  static State state;
  return state;
}
ProcessState::Registrar reset("engine::Compositor", [] { Get() = State(); });

struct Layer {
  // Not owned: the sprite table or the renderer's material must keep the pixels alive until the
  // draw ends.
  const Texture2D* pixels;
  Color tint;
};

struct Item {
  Renderer* renderer;
  float distance;
  size_t index;
  float halfWidth, halfHeight;  // local extents of the quad
  bool flipX;
  Layer layers[2];
  int layerCount;
};

// Blends one texel over one target pixel.
inline void Blend(uint8_t* dst, Color32 src, Color tint) {
  // The tint's alpha scales the texel's. Half-transparent green (alpha 128) over opaque red has a
  // = 128/255, giving red 127, green 128 and alpha 255.
  const float a = src.a / 255.0f * tint.a;
  if (a <= 0) return;
  if (a >= 1 && tint.r == 1 && tint.g == 1 && tint.b == 1) {  // an opaque, untinted texel replaces the pixel
    dst[0] = src.r, dst[1] = src.g, dst[2] = src.b, dst[3] = 255;
    return;
  }
  const float keep = 1 - a;
  auto channel = [&](int i, uint8_t s, float t) {
    const float v = s / 255.0f * t * a + dst[i] / 255.0f * keep;
    dst[i] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
  };
  channel(0, src.r, tint.r);
  channel(1, src.g, tint.g);
  channel(2, src.b, tint.b);
  const float alpha = a + dst[3] / 255.0f * keep;
  dst[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(alpha) * 255.0f));
}

// Fills in the quad's half size, mirroring and layers; false means there is nothing to draw, and
// the caller drops the item.
bool Collect(Renderer* r, Item& item) {
  item.layerCount = 0;
  item.flipX = false;
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
    if (sprite->sprite.empty()) return false;
    auto pixels = SpriteTable::Pixels(sprite->sprite);
    SpriteInfo info;
    if (!pixels || !SpriteTable::Find(sprite->sprite, info)) return false;
    // A picture 4 pixels wide at 2 pixels per unit is 2 units wide, so its half width is 1.
    item.halfWidth = info.width / info.pixelsPerUnit * 0.5f;
    item.halfHeight = info.height / info.pixelsPerUnit * 0.5f;
    item.flipX = sprite->flipX;
    // The table keeps the decoded pixels alive for the process.
    item.layers[item.layerCount++] = {pixels.get(), sprite->color};
    return true;
  }
  if (dynamic_cast<MeshRenderer*>(r)) {
    const Material* m = r->sharedMaterial.get();
    if (!m) return false;
    item.halfWidth = item.halfHeight = 0.5f;
    // Layers are blended in array order, so "_ColorTex" has to be added before the main texture
    // that lies over it.
    if (auto* color = m->TexturePixels("_ColorTex")) item.layers[item.layerCount++] = {color, Color::white()};
    if (auto* main = m->TexturePixels("_MainTex")) item.layers[item.layerCount++] = {main, Color::white()};
    return item.layerCount > 0;
  }
  return false;
}

void Draw(const Item& item, const Camera& camera, Texture2D& target, float halfViewW, float halfViewH) {
  Transform* t = item.renderer->transform();
  const Vector3 camPos = camera.transform()->position();
  const Vector3 right = camera.right(), up = camera.up();
  const int tw = target.width(), th = target.height();
  // World units per target pixel.
  const float unitX = 2 * halfViewW / tw, unitY = 2 * halfViewH / th;
  // The quad's corners in target pixels, for the rows and columns worth visiting.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  // All four corners are projected because a rotated quad can have its extremes at any of them.
  // With a 4-pixel target and a half view width of 2, a corner at x = -1 lands on pixel coordinate
  // 1.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      Vector3 w = t->TransformPoint({sx * item.halfWidth, sy * item.halfHeight, 0});
      Vector3 d = w - camPos;
      float px = (Vector3::Dot(d, right) + halfViewW) / unitX;
      float py = (Vector3::Dot(d, up) + halfViewH) / unitY;
      minX = std::min(minX, px), maxX = std::max(maxX, px);
      minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
  // The box is only a clamped outer bound; the u and v test below decides which pixels the quad
  // really covers.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(tw - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(th - 1, static_cast<int>(std::ceil(maxY)));
  if (x0 > x1 || y0 > y1) return;
  const Vector3 forward = camera.forward();
  const float depth = Vector3::Dot(t->position() - camPos, forward);
  // The world-to-local map is affine: the local point of a pixel centre is the first one's plus whole
  // steps along the target's rows and columns.
  auto localAt = [&](float px, float py) {
    Vector3 world = camPos + right * ((px + 0.5f) * unitX - halfViewW) + up * ((py + 0.5f) * unitY - halfViewH) +
                    forward * depth;
    return t->InverseTransformPoint(world);
  };
  const Vector3 origin = localAt(static_cast<float>(x0), static_cast<float>(y0));
  const Vector3 stepX = localAt(static_cast<float>(x0) + 1, static_cast<float>(y0)) - origin;
  const Vector3 stepY = localAt(static_cast<float>(x0), static_cast<float>(y0) + 1) - origin;
  for (int y = y0; y <= y1; ++y) {
    // Multiplying from the origin, rather than adding a step each time, keeps rounding errors from
    // building up across the quad.
    const Vector3 rowStart = origin + stepY * static_cast<float>(y - y0);
    for (int x = x0; x <= x1; ++x) {
      const Vector3 local = rowStart + stepX * static_cast<float>(x - x0);
      float u = (local.x + item.halfWidth) / (2 * item.halfWidth);
      float v = (local.y + item.halfHeight) / (2 * item.halfHeight);
      // The upper edges are excluded, so a pixel centre on the border between two abutting quads
      // of the same orientation is not drawn twice. Written as a negation, the test also skips the
      // NaN that a zero-sized quad yields.
      if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;
      // Mirrors around the largest float below 1, so u = 0 becomes just under 1 and stays inside
      // the half-open range.
      if (item.flipX) u = std::nextafter(1.0f, 0.0f) - u;
      Color32 dst = target.GetPixel(x, y);
      uint8_t px[4] = {dst.r, dst.g, dst.b, dst.a};
      for (int l = 0; l < item.layerCount; ++l) {
        const Texture2D& src = *item.layers[l].pixels;
        // Truncation picks the texel: u = 0.6 on a 2-pixel-wide picture gives 1. The min is needed
        // because u just below 1 times the width can round up to the width itself.
        int sx = std::min(src.width() - 1, static_cast<int>(u * src.width()));
        int sy = std::min(src.height() - 1, static_cast<int>(v * src.height()));
        Blend(px, src.GetPixel(sx, sy), item.layers[l].tint);
      }
      target.SetPixel(x, y, {px[0], px[1], px[2], px[3]});
    }
  }
}

void RenderFrame() {
  // The enabled check sits here and not in Render, so a disabled camera can still be drawn by a
  // direct call.
  for (auto* camera : FindObjectsOfType<Camera>())
    if (camera->targetTexture && camera->isActiveAndEnabled()) Compositor::Render(*camera);
}

}  // namespace

void Compositor::HookFrames() {
  auto& s = Get();
  // A second subscription would draw every camera twice a frame.
  if (s.hooked) return;
  s.hooked = true;
  Engine::postFrame().Add(RenderFrame);
}

void Compositor::Render(Camera& camera) {
  auto target = camera.targetTexture;  // kept alive through the handlers
  if (!target || !target->Create()) return;
  // Gathered before the first call, so a handler that adds components does not disturb the walk
  // over the component list.
  std::vector<ICameraRenderHandler*> handlers;
  for (auto& c : camera.gameObject()->components())
    if (auto* h = dynamic_cast<ICameraRenderHandler*>(c.get())) handlers.push_back(h);
  for (auto* h : handlers) h->OnPreRender();
  // Handlers run in pairs even when this block is skipped, as for a perspective camera.
  if (camera.orthographic && target->pixels()) {
    const float halfH = camera.orthographicSize;
    const float halfW = halfH * static_cast<float>(target->width()) / static_cast<float>(target->height());
    const Vector3 camPos = camera.transform()->position();
    const Vector3 forward = camera.forward();
    std::vector<Item> items;
    size_t index = 0;
    // Items are collected after OnPreRender, so changes the handlers make to materials or
    // positions show in this draw.
    for (auto* r : FindObjectsOfType<Renderer>()) {
      // Masking with 31 keeps the shift within an int's 32 bits.
      if (!r->isVisible() || !(camera.cullingMask & (1 << (r->gameObject()->layer() & 31)))) continue;
      Item item{};
      item.renderer = r;
      item.index = index++;
      if (!Collect(r, item)) continue;
      item.distance = Vector3::Dot(r->transform()->position() - camPos, forward);
      if (item.distance < camera.nearClipPlane || item.distance > camera.farClipPlane) continue;
      items.push_back(item);
    }
    // Painter's order: for equal sortingOrder the larger distance comes first and is painted over
    // by nearer quads. Stability leaves full ties in the order they were found.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
      return a.distance > b.distance;
    });
    for (auto& item : items) Draw(item, camera, *target->pixels(), halfW, halfH);
  }
  for (auto* h : handlers) h->OnPostRender();
}

}  // namespace engine
