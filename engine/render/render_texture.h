#pragma once

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, RGB565, Depth };

/// A picture that a camera or a video decoder draws into: its size, colour format and depth-buffer bits,
/// and, once created, its colour pixels (8-bit RGBA whatever the format, transparent black when made).
///
/// Temporary textures come from a pool: `GetTemporary` hands out a released texture of the same size,
/// format and depth when there is one (a fresh one otherwise), and `ReleaseTemporary` gives it back.
/// A fresh process starts with an empty pool.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth, RenderTextureFormat format)
      : width_(width), height_(height), depth_(depth), format_(format) {}
  ~RenderTexture();

  /// Shown in logs and tools, e.g. "Region Render Texture".
  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Bits of the depth buffer (0, 16, 24 or 32; other values as given).
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  RenderTextureFormat format() const { return format_; }

  /// Makes the texture ready to draw into; true (also when it was ready already, keeping its pixels).
  /// False for a size of 0 or less, with one log line.
  bool Create();
  bool IsCreated() const { return created_; }
  /// Ends the drawing surface: the pixels are released; a later `Create` starts from transparent black.
  void Release();

  /// The colour pixels, rows from the bottom up; null until created. Drawing code writes here.
  Texture2D* pixels() { return pixels_.get(); }
  const Texture2D* pixels() const { return pixels_.get(); }
  /// Sets every pixel to `color`, creating the texture first when needed (nothing for a bad size).
  void Clear(Color color);

  /// The texture that `Texture2D::ReadPixels` reads from; null for none (the screen). A fresh process
  /// has none.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  /// Returns a temporary texture to the pool; nothing for null or a texture already in the pool.
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  /// Released textures waiting in the pool.
  static int PooledCount();

 private:
  int width_, height_, depth_;
  RenderTextureFormat format_;
  bool created_ = false;
  std::unique_ptr<Texture2D> pixels_;
};

}  // namespace engine
