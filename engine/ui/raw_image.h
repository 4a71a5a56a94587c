#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/ui/graphic.h"

namespace engine {

class RenderTexture;
class Texture2D;

/// A picture given as a texture made at run time (a downloaded picture), drawn over its rectangle in its
/// colour. It shows nothing while `texture` is unset or once that texture has been destroyed. Content
/// sets only the colour, the raycast flag and `uvRect`; the texture is set by code.
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  /// A render texture shown instead of `texture` while set (a video's frames).
  std::shared_ptr<RenderTexture> renderTexture;
  /// The part of the texture shown, in texture fractions.
  Rect uvRect{0, 0, 1, 1};

  /// The texture shown: `texture`, or null when it is unset or destroyed.
  Texture2D* mainTexture() const;

  void Load(const Values& values) override;
};

}  // namespace engine
