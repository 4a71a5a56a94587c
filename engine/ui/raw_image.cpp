/*
 * Turns an unset or destroyed `texture` into null, and loads `uvRect` on top of `Graphic`'s
 * values.
 */
#include "engine/ui/raw_image.h"

#include "engine/content.h"
#include "engine/render/texture.h"

namespace engine {

Texture2D* RawImage::mainTexture() const { return texture && !texture->isDestroyed() ? texture.get() : nullptr; }

void RawImage::Load(const Values& v) {
  Graphic::Load(v);
  v.Get("uvRect", uvRect);
}

}  // namespace engine
