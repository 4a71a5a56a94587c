/*
 * Runs a skeleton and its animation state on a scene object. Initialize builds both; each frame
 * Update passes the frame time to Advance, which moves the state and calls ApplyState to pose the
 * bones and refresh their world values. The position and bounds queries read that last pose and
 * place it with the object's transform. AnimationReference is separate: it finds a named animation
 * on first use.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

void SkeletonAnimation::Load(const Values& values) {
  values.Get("skeletonDataAsset", skeletonDataAsset);
  values.Get("initialSkinName", initialSkinName);
  values.Get("startingAnimation", startingAnimation);
  values.Get("startingLoop", startingLoop);
  values.Get("timeScale", timeScale);
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  // Both are dropped before anything can fail, so a failed rebuild leaves the component invalid
  // instead of showing the old skeleton. Pointers taken earlier from skeleton() or state() dangle
  // after this.
  skeleton_.reset();
  state_.reset();
  if (skeletonDataAsset.empty()) {
    Log::Warning("SkeletonAnimation: no skeleton data set" + (gameObject() ? " on " + gameObject()->name() : std::string()));
    return;
  }
  auto data = SkeletonData::Load(skeletonDataAsset);
  if (!data) return;
  skeleton_ = std::make_unique<Skeleton>(data);
  // The Skeleton constructor has already chosen "default". An unknown name is logged and leaves
  // that skin in place.
  if (!initialSkinName.empty() && initialSkinName != "default") skeleton_->SetSkin(initialSkinName);
  state_ = std::make_unique<AnimationState>(data);
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
  // Poses at once, so bone positions already reflect the starting animation before the first
  // Update.
  ApplyState();
}

std::string SkeletonAnimation::AnimationName() const {
  if (!state_) return "";
  auto current = state_->GetCurrent(0);
  return current ? current->animationName() : "";
}

void SkeletonAnimation::Advance(float deltaTime) {
  if (!state_) return;
  state_->Update(deltaTime * timeScale);
  // A listener may have rebuilt or dropped the state.
  ApplyState();
}

void SkeletonAnimation::ApplyState() {
  if (!state_ || !skeleton_) return;
  // Apply writes local values, so the world values must be derived after it.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Update() { Advance(static_cast<float>(Time::deltaTime())); }

// With an unknown bone or no skeleton the local point is zero, which yields the object's own
// position.
Vector3 SkeletonAnimation::BoneWorldPosition(const std::string& bone) const {
  Vector2 local = skeleton_ ? skeleton_->BonePosition(bone) : Vector2{};
  return transform() ? transform()->TransformPoint({local.x, local.y, 0}) : Vector3{local.x, local.y, 0};
}

bool SkeletonAnimation::RenderedBounds(Rect& out) const {
  out = Rect{};
  if (!skeleton_) return false;
  const Skin* fallback = skeleton_->data().defaultSkin();
  Vector3 scale = transform() ? transform()->lossyScale() : Vector3::one();
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const Slot& slot : skeleton_->slots()) {
    if (slot.attachment.empty()) continue;
    const Vector2* size = skeleton_->skin().Size(slot.name(), slot.attachment);
    if (!size && fallback) size = fallback->Size(slot.name(), slot.attachment);
    if (!size) continue;
    const Bone& bone = skeleton_->bones()[slot.data->bone];
    Vector3 centre = transform() ? transform()->TransformPoint({bone.worldX, bone.worldY, 0})
                                 : Vector3{bone.worldX, bone.worldY, 0};
    // Half extents; abs keeps them positive on a mirrored object: width 2 at scale -3 gives 3.
    float hw = std::abs(size->x * scale.x) / 2, hh = std::abs(size->y * scale.y) / 2;
    // The first box sets the limits outright; merging it with the initial zeros would pull the
    // world origin into the result.
    if (!any) {
      minX = centre.x - hw, maxX = centre.x + hw, minY = centre.y - hh, maxY = centre.y + hh;
      any = true;
      continue;
    }
    minX = std::min(minX, centre.x - hw), maxX = std::max(maxX, centre.x + hw);
    minY = std::min(minY, centre.y - hh), maxY = std::max(maxY, centre.y + hh);
  }
  if (any) out = Rect{minX, minY, maxX - minX, maxY - minY};
  return any;
}

// Only a successful lookup is remembered. data_ is held along with it because resolved_ points
// into that data, which must outlive a clearing of the cache.
const Animation* AnimationReference::animation() const {
  if (resolved_) return resolved_;
  if (animation_name_.empty()) return nullptr;
  if (!data_) data_ = SkeletonData::Load(skeleton_);
  if (!data_) return nullptr;
  resolved_ = data_->FindAnimation(animation_name_);
  if (!resolved_) Log::Warning("AnimationReference: " + skeleton_ + " has no animation " + animation_name_);
  return resolved_;
}

bool ReadContentValue(const nlohmann::json& j, AnimationReference& out) {
  if (!j.is_object() || !j.contains("skeleton") || !j["skeleton"].is_string() || !j.contains("animation") ||
      !j["animation"].is_string())
    return false;
  // Replaces the whole reference, so an animation resolved for the old names is forgotten. On a
  // false return `out` is untouched.
  out = AnimationReference(j["skeleton"].get<std::string>(), j["animation"].get<std::string>());
  return true;
}

}  // namespace engine
