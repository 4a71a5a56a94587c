/*
 * Resamples a readable texture into a new one by visiting the target's pixels in row order and
 * asking the source for a bilinear sample at each.
 */
#include "minigames/coloring/texture_extension.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"

using engine::Color32;
using engine::Texture2D;

std::shared_ptr<Texture2D> TextureExtension::ScaleTexture(const Texture2D* source, int targetWidth,
                                                         int targetHeight) {
  if (!source || !source->isReadable()) {
    engine::Log::Error(std::string("TextureExtension::ScaleTexture: ") +
                       (source ? source->name + " is not readable" : "no source texture"));
    return nullptr;
  }
  // A size of 0 or less becomes 1, which keeps the modulo and the divisions below away from zero.
  targetWidth = std::max(targetWidth, 1);
  targetHeight = std::max(targetHeight, 1);
  auto result = std::make_shared<Texture2D>(targetWidth, targetHeight, source->format(), true);
  std::vector<Color32> pixels(static_cast<size_t>(targetWidth) * targetHeight);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Index to column and row: at width 4, i = 6 gives x 2, y 1.
    const int x = static_cast<int>(i % targetWidth);
    const int y = static_cast<int>(i / targetWidth);
    pixels[i] = Color32::From(source->GetPixelBilinear(static_cast<float>(x) / targetWidth,
                                                       static_cast<float>(y) / targetHeight));
  }
  result->SetPixels32(pixels);
  result->Apply();
  return result;
}
