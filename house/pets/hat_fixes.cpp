/*
 * Two corrections to a hat's local scale: one checks it after each frame's animation, the other
 * sets it once at start from the pixel size of the picture that the hat's material shows.
 */
#include "house/pets/hat_fixes.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/sprite_table.h"

void HatFlipFix::LateUpdate() {
  engine::Vector3 s = transform()->localScale();
  if (s.x == -1) transform()->SetLocalScale({1, s.y, s.z});
}

void HatScaleFix::Load(const engine::Values& v) { v.Get("mRend", mRend); }

void HatScaleFix::Start() {
  const engine::Material* material = mRend ? mRend->sharedMaterial.get() : nullptr;
  float width = 0, height = 0;
  if (material && material->mainTexture) {
    width = static_cast<float>(material->mainTexture->width());
    height = static_cast<float>(material->mainTexture->height());
  } else if (engine::SpriteInfo info; material && engine::SpriteTable::Find(material->mainTextureName, info)) {
    width = info.width;
    height = info.height;
  }
  if (width <= 0 || height <= 0) {
    engine::Log::Warning("HatScaleFix: " + gameObject()->name() + " has no picture of known size");
    return;
  }
  // A picture of 200 by 100 pixels gives 200 / 100 × 1.5 = 3, so the scale becomes (3, 1.5, 0).
  transform()->SetLocalScale({width / height * HEIGHT, HEIGHT, 0});
}
