/*
 * Gives a render texture its pixel storage on demand and keeps two pieces of process-wide state:
 * the pool of returned temporaries and the active texture. `Create` allocates the pixels, `Clear`
 * goes through it before filling, and `Release` drops them. `GetTemporary` takes a matching
 * texture out of the pool or makes one that has no pixels until `Create`, and `ReleaseTemporary`
 * puts one back.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/color32.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RenderTexture>>& Pool() {
  static std::vector<std::shared_ptr<RenderTexture>> pool;
  return pool;
}
std::shared_ptr<RenderTexture>& Active() {
  static std::shared_ptr<RenderTexture> active;
  return active;
}
ProcessState::Registrar reset("engine::RenderTexture", [] {
  Pool().clear();
  Active().reset();
});

}  // namespace

bool RenderTexture::Create() {
  if (width_ <= 0 || height_ <= 0) {
    Log::Warning("RenderTexture::Create: size " + std::to_string(width_) + " x " + std::to_string(height_) +
                 " is not a picture size");
    return false;
  }
  if (!pixels_) {
    pixels_ = std::make_unique<Texture2D>(width_, height_);
    // The name is copied only on allocation, so a later rename does not reach existing pixels.
    pixels_->name = name;
  }
  created_ = true;
  return true;
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Release() {
  created_ = false;
  pixels_.reset();
}

void RenderTexture::Clear(Color color) {
  if (!Create()) return;
  pixels_->Fill(Color32::From(color));
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return Active(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { Active() = std::move(texture); }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                                           RenderTextureFormat format) {
  auto& pool = Pool();
  // Size, depth and format must all be equal: a request with depth 16 does not take a pooled
  // texture with depth 24.
  auto it = std::find_if(pool.begin(), pool.end(), [&](const std::shared_ptr<RenderTexture>& t) {
    return t->width() == width && t->height() == height && t->depth() == depthBuffer && t->format() == format;
  });
  if (it != pool.end()) {
    auto texture = *it;
    // Leaving the pool keeps two callers from sharing one texture. It comes back with its earlier
    // pixels, name and created state.
    pool.erase(it);
    return texture;
  }
  return std::make_shared<RenderTexture>(width, height, depthBuffer, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  auto& pool = Pool();
  if (std::find(pool.begin(), pool.end(), texture) == pool.end()) pool.push_back(texture);
}

int RenderTexture::PooledCount() { return static_cast<int>(Pool().size()); }

}  // namespace engine
