/*
 * Keeps one changeable pose over shared, constant skeleton data. The constructor copies the setup
 * values, animations or callers then write the local values, and UpdateWorldTransform turns those
 * into world values. BonePosition reads the world values, so it lags behind local changes until
 * that update runs.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

namespace {
// Stands in when the data has no default skin, so that skin_ is never null and skin() can
// dereference it. It is static because the skeleton keeps only a pointer.
const Skin& EmptySkin() {
  static const Skin skin{"default", {}, {}};
  return skin;
}
}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Bones keep the order of the data, so a BoneData parent index is valid here too, and
  // Animation::Apply can use its stored index. The data pointers stay valid because data_ shares
  // ownership.
  for (auto& b : data_->bones()) bones_.push_back(Bone{&b, b.parent});
  for (auto& s : data_->slots()) slots_.push_back(Slot{&s, s.attachment});
  skin_ = data_->defaultSkin();
  if (!skin_) skin_ = &EmptySkin();
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  for (auto& b : bones_)
    if (b.data->name == name) return &b;
  return nullptr;
}

const Bone* Skeleton::FindBone(const std::string& name) const { return const_cast<Skeleton*>(this)->FindBone(name); }

Slot* Skeleton::FindSlot(const std::string& name) {
  for (auto& s : slots_)
    if (s.data->name == name) return &s;
  return nullptr;
}

const Slot* Skeleton::FindSlot(const std::string& name) const { return const_cast<Skeleton*>(this)->FindSlot(name); }

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (auto& s : slots_) s.attachment = s.data->attachment;
}

// Only the skin pointer changes; slots keep their attachment names, even one the new skin does not
// offer.
bool Skeleton::SetSkin(const std::string& name) {
  const Skin* skin = data_->FindSkin(name);
  if (!skin) {
    Log::Warning("Skeleton::SetSkin: " + data_->name() + " has no skin " + name);
    return false;
  }
  skin_ = skin;
  return true;
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
  Slot* s = FindSlot(slot);
  if (!s) {
    Log::Warning("Skeleton::SetAttachment: " + data_->name() + " has no slot " + slot);
    return false;
  }
  if (!attachment.empty() && !skin_->Has(slot, attachment)) {
    const Skin* fallback = data_->defaultSkin();
    if (!fallback || !fallback->Has(slot, attachment)) {
      Log::Warning("Skeleton::SetAttachment: no attachment " + attachment + " for slot " + slot + " in skin " +
                   skin_->name);
      return false;
    }
  }
  s->attachment = attachment;
  return true;
}

void Skeleton::UpdateWorldTransform() {
  constexpr float DEG = 3.14159265358979f / 180;
  // One pass is enough because a parent's index is always lower than its child's, so the parent's
  // world values are already new when the child reads them.
  for (auto& b : bones_) {
    if (b.parent < 0) {
      b.worldX = b.x;
      b.worldY = b.y;
      b.worldRotation = b.rotation;
      b.worldScaleX = b.scaleX;
      b.worldScaleY = b.scaleY;
      continue;
    }
    const Bone& p = bones_[b.parent];
    // Scale, then rotate, then move: with a parent at (10, 0), turned 90 degrees and scaled by 2,
    // a child at x 1 gets lx 2 and lands at (10, 2).
    float lx = b.x * p.worldScaleX, ly = b.y * p.worldScaleY;
    float c = std::cos(p.worldRotation * DEG), s = std::sin(p.worldRotation * DEG);
    b.worldX = p.worldX + lx * c - ly * s;
    b.worldY = p.worldY + lx * s + ly * c;
    b.worldRotation = p.worldRotation + b.rotation;
    b.worldScaleX = p.worldScaleX * b.scaleX;
    b.worldScaleY = p.worldScaleY * b.scaleY;
  }
}

Vector2 Skeleton::BonePosition(const std::string& bone) const {
  const Bone* b = FindBone(bone);
  return b ? Vector2{b->worldX, b->worldY} : Vector2{};
}

}  // namespace engine
