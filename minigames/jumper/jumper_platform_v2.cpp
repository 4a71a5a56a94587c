/*
 * Remembers in Awake what the template made, lets play change the kind, the picture and the
 * pieces, and puts it all back in ResetPlatform so that a pooled object can serve its kind again.
 * Awake has to run after Load, because the snapshot copies the loaded fields. While the owner
 * keeps `hasAnimal` set, Update counts the collapse time down and hands each piece that is due to
 * BreakPart.
 */
#include "minigames/jumper/jumper_platform_v2.h"

#include "engine/log.h"
#include "engine/time.h"
#include "shell/audio/sound_controller.h"

void JumperPlatformV2::Load(const engine::Values& v) {
  v.Get("isFake", isFake);
  v.Get("isCollapsing", isCollapsing);
  v.Get("isTrampoline", isTrampoline);
  v.Get("isBroken", isBroken);
  v.Get("collapseTime", collapseTime);
  v.Get("brokenParts", brokenParts);
  v.Get("breakImpulse", breakImpulse);
  v.Get("breakTorque", breakTorque);
  v.Get("spriteRend", spriteRend);
}

void JumperPlatformV2::Awake() {
  partPositions_.clear();
  for (const auto& part : brokenParts)
    partPositions_.push_back(part ? part->transform()->localPosition() : engine::Vector3{});
  // Both this and `partPositions_` run parallel to `brokenParts`, which is why an empty piece
  // still gets a zero position above.
  isPartBroken.assign(brokenParts.size(), false);
  collapseTimeStart = collapseTime;
  madeFake_ = isFake;
  madeCollapsing_ = isCollapsing;
  madeTrampoline_ = isTrampoline;
  madeBroken_ = isBroken;
  if (spriteRend) {
    madeSprite_ = spriteRend->sprite;
    madeSpriteShown_ = spriteRend->enabled();
  }
  madeChildren_.clear();
  for (auto* child : transform()->children()) madeChildren_.emplace_back(child->gameObject(), child->gameObject()->activeSelf());
}

void JumperPlatformV2::ResetPlatform() {
  // The set-back may have made this platform stable: the pool's next row gets the template's kind again.
  isFake = madeFake_;
  isCollapsing = madeCollapsing_;
  isTrampoline = madeTrampoline_;
  isBroken = madeBroken_;
  if (spriteRend) {
    spriteRend->sprite = madeSprite_;
    spriteRend->SetEnabled(madeSpriteShown_);
  }
  // Only direct children were recorded, each with its own active flag, so a child that the
  // template had hidden stays hidden.
  for (auto& [child, shown] : madeChildren_)
    if (child) child->SetActive(shown);
  collapseTime = collapseTimeStart;
  if (coin) engine::Destroy(coin.get());
  coin = nullptr;
  for (size_t k = 0; k < brokenParts.size(); ++k) {
    isPartBroken[k] = false;
    engine::Rigidbody2D* part = brokenParts[k].get();
    if (!part) continue;
    part->SetIsKinematic(true);
    part->SetVelocity({0, 0});
    part->SetAngularVelocity(0);
    part->transform()->SetLocalPosition(partPositions_[k]);
    part->transform()->SetLocalRotation(engine::Quaternion::Identity());
  }
}

void JumperPlatformV2::ReleaseFromPool() {
  if (inPool && pool) {
    pool->Release(this);
  } else {
    gameObject()->SetActive(false);
  }
}

void JumperPlatformV2::ChangePlatformToStable(const std::string& stableSprite) {
  // With `isCollapsing` cleared below, Update returns early, so the zero time triggers no
  // collapse.
  collapseTime = 0;
  isFake = isCollapsing = isTrampoline = isBroken = false;
  for (auto* child : transform()->children()) child->gameObject()->SetActive(false);
  if (spriteRend) {
    spriteRend->sprite = stableSprite;
    // The renderer may sit on one of the children just hidden, so it is switched on after that
    // loop.
    spriteRend->gameObject()->SetActive(true);
    spriteRend->SetEnabled(true);
  }
}

void JumperPlatformV2::BreakPart(int index) {
  if (index < 0 || index >= static_cast<int>(brokenParts.size())) return;
  // Marked before the null check, so that Update does not try an empty piece again each frame.
  isPartBroken[static_cast<size_t>(index)] = true;
  if (hasAnimal) {
    if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::GroundBreak);
  }
  engine::Rigidbody2D* part = brokenParts[static_cast<size_t>(index)].get();
  if (!part) return;
  part->SetIsKinematic(false);
  part->AddForce({0, -breakImpulse}, engine::ForceMode2D::Impulse);
  part->AddTorque(index % 2 == 1 ? breakTorque : -breakTorque, engine::ForceMode2D::Impulse);
}

// Time stood is kept when the pet leaves; only ResetPlatform restores it. With 4 pieces and 2 s,
// the pieces break at 1.5, 1, 0.5 and 0 s left, and one long frame may break several.
void JumperPlatformV2::Update() {
  if (!isCollapsing || !hasAnimal) return;
  collapseTime -= static_cast<float>(engine::Time::deltaTime());
  const int n = static_cast<int>(brokenParts.size());
  for (int k = 0; k < n; ++k)
    if (!isPartBroken[static_cast<size_t>(k)] &&
        collapseTime <= collapseTimeStart * static_cast<float>(n - 1 - k) / static_cast<float>(n))
      BreakPart(k);
  if (collapseTime <= 0) {
    if (onCollapsed) onCollapsed(*this);
    // Cleared after the callback, which still sees the pet standing here; the next Update then
    // returns at its first line.
    hasAnimal = false;
  }
}
