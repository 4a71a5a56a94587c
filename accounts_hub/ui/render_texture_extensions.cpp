/*
 * Gets a temporary render texture, sets its depth value and only then creates it, so creation sees
 * the final settings.
 */
#include "accounts_hub/ui/render_texture_extensions.h"

namespace Pipwick::SubscriptionUI {

std::shared_ptr<engine::RenderTexture> RenderTextureExtensions::CreateNewOptimalRenderTexture(int width, int height) {
  auto texture = engine::RenderTexture::GetTemporary(width, height, 0, engine::RenderTextureFormat::RGB565);
  texture->SetDepth(1);
  texture->Create();
  return texture;
}

}  // namespace Pipwick::SubscriptionUI
