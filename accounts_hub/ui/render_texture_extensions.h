#pragma once

#include <memory>

#include "engine/render/render_texture.h"

namespace Pipwick::SubscriptionUI {

class RenderTextureExtensions {
 public:
  /// A temporary render texture of width × height pixels in the 16-bit RGB 5-6-5 format, depth value 1,
  /// created at once (a size of 0 or less gives a texture that is not created, with the engine's log line).
  /// The video players draw their frames into it.
  static std::shared_ptr<engine::RenderTexture> CreateNewOptimalRenderTexture(int width, int height);
};

}  // namespace Pipwick::SubscriptionUI
