#pragma once

#include <memory>

#include "engine/render/texture.h"

/// Picture utilities shared by the mini-games that turn what they drew into a picture file.
class TextureExtension {
 public:
  /// A new texture of `targetWidth` × `targetHeight` (each at least 1) in the source's format, with a
  /// mipmap chain. Its pixel (x, y) takes the source's `GetPixelBilinear(x ÷ targetWidth, y ÷ targetHeight)`
  /// (so the sample points start at the source's lower left corner, not at pixel centres, and the source's
  /// wrap mode decides the neighbours past its edges), rounded to 8 bits a channel. Null, with one log
  /// line, for a null or unreadable source.
  static std::shared_ptr<engine::Texture2D> ScaleTexture(const engine::Texture2D* source, int targetWidth,
                                                         int targetHeight);
};
