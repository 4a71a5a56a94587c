/*
 * Carries a signature's position and colour from its fields to the scene object in Init, and back
 * from a sprite object in FillData.
 */
#include "minigames/trophies/signature_data.h"

#include "engine/content.h"

void SignatureData::Load(const engine::Values& v) {
  v.Get("localPos", localPos);
  v.Get("signatureColor", signatureColor);
}

void SignatureData::Awake() {
  sprite_ = GetComponent<engine::SpriteRenderer>();
  image_ = GetComponent<engine::Image>();
}

void SignatureData::Init() {
  // Looks the components up here in case Awake has not run yet.
  if (!sprite_ && !image_) Awake();
  if (sprite_) {
    sprite_->color = signatureColor;
    transform()->SetLocalPosition(localPos);
  } else if (image_) {
    image_->color = signatureColor;
    // A local x of 0.5 becomes 62 popup pixels.
    transform()->SetLocalPosition(localPos * POPUP_PIXELS_PER_UNIT);
  }
}

void SignatureData::FillData() {
  if (!sprite_) sprite_ = GetComponent<engine::SpriteRenderer>();
  if (!sprite_) return;
  localPos = transform()->localPosition();
  signatureColor = sprite_->color;
}
