/*
 * Keeps an object on a skeleton's bone by repeating Place in every late update; Follow changes the
 * target and places once right away.
 */
#include "engine/skeleton/bone_follower.h"

#include "engine/content.h"
#include "engine/log.h"

namespace engine {

void BoneFollower::Follow(SkeletonAnimation* skeleton, const std::string& bone) {
  skeletonAnimation = skeleton;
  boneName = bone;
  Place();
}

bool BoneFollower::Place() {
  SkeletonAnimation* skeleton = skeletonAnimation.get();
  if (!skeleton || !skeleton->valid() || boneName.empty()) return false;
  if (!skeleton->skeleton()->FindBone(boneName)) {
    std::string key = skeleton->skeletonDataAsset + "/" + boneName;
    // Place runs every frame, so the last missing pair of asset and bone is remembered and a
    // repeated miss stays quiet.
    if (warned_ != key)
      Log::Warning("BoneFollower: " + name() + ": the skeleton " + skeleton->skeletonDataAsset + " has no bone \"" +
                   boneName + "\"");
    warned_ = key;
    return false;
  }
  Vector2 bone = skeleton->skeleton()->BonePosition(boneName);
  // The offset is added before the transform, so it is measured in the skeleton's space and not
  // the world's; the local z comes from the offset alone.
  transform()->SetPosition(
      skeleton->transform()->TransformPoint({bone.x + offset.x, bone.y + offset.y, offset.z}));
  return true;
}

void BoneFollower::LateUpdate() { Place(); }

void BoneFollower::Load(const Values& v) {
  v.Get("skeletonAnimation", skeletonAnimation);
  v.Get("boneName", boneName);
  v.Get("offset", offset);
}

}  // namespace engine
