#include "engine/render/render_texture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RenderTexture>>& Pool() {
  static std::vector<std::shared_ptr<RenderTexture>> pool;
  return pool;
}
ProcessState::Registrar reset("engine::RenderTexture", [] { Pool().clear(); });

}  // namespace

bool RenderTexture::Create() {
  if (width_ <= 0 || height_ <= 0) {
    Log::Warning("RenderTexture::Create: size " + std::to_string(width_) + " x " + std::to_string(height_) +
                 " is not a picture size");
    return false;
  }
  created_ = true;
  return true;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                                           RenderTextureFormat format) {
  auto& pool = Pool();
  auto it = std::find_if(pool.begin(), pool.end(), [&](const std::shared_ptr<RenderTexture>& t) {
    return t->width() == width && t->height() == height && t->depth() == depthBuffer && t->format() == format;
  });
  if (it != pool.end()) {
    auto texture = *it;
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
