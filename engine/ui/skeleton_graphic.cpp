/*
 * Builds the drawn skeleton from the data name and skin that Load or code has set. A failed
 * attempt leaves no skeleton, so a later Initialize tries again even without `overwrite`.
 */
#include "engine/ui/skeleton_graphic.h"

#include "engine/content.h"
#include "engine/log.h"

namespace engine {

void SkeletonGraphic::Load(const Values& values) {
  Graphic::Load(values);
  values.Get("skeletonDataAsset", skeletonDataAsset);
  values.Get("initialSkinName", initialSkinName);
}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (valid() && !overwrite) return;
  // Dropped before the checks, so a failed rebuild cannot leave the old skeleton on show.
  skeleton_.reset();
  if (skeletonDataAsset.empty()) {
    Log::Warning("SkeletonGraphic: no skeleton data set" + (gameObject() ? " on " + gameObject()->name() : std::string()));
    return;
  }
  auto data = SkeletonData::Load(skeletonDataAsset);
  if (!data) return;
  skeleton_ = std::make_unique<Skeleton>(data);
  if (!initialSkinName.empty() && initialSkinName != "default") skeleton_->SetSkin(initialSkinName);
  skeleton_->SetToSetupPose();
  // World transforms follow from the pose, so they come last.
  skeleton_->UpdateWorldTransform();
}

std::string SkeletonGraphic::SkinName() const { return skeleton_ ? skeleton_->skin().name : std::string(); }

}  // namespace engine
