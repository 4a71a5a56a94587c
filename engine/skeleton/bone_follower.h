#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

/// Keeps its object on a named bone of a skeleton: every late frame step (after the skeletons have been
/// posed for the frame) the object's world position becomes the bone's position plus `offset`, both in
/// the skeleton object's space, placed by that object's transform. Nothing moves while the component is
/// disabled, without a valid skeleton, or when the skeleton has no such bone (one log line per skeleton
/// data and bone name), so the object then keeps where it was put.
///
/// Content values: "skeletonAnimation" (the skeleton's object), "boneName", "offset".
class BoneFollower : public Component {
 public:
  Ref<SkeletonAnimation> skeletonAnimation;
  std::string boneName;
  /// Added to the bone's position in the skeleton's space.
  Vector3 offset;

  /// Follows `bone` of `skeleton` from now on (moves there at once when it can).
  void Follow(SkeletonAnimation* skeleton, const std::string& bone);
  /// Moves the object onto the bone now; false when it cannot (see the class comment).
  bool Place();

  void LateUpdate() override;
  void Load(const Values& values) override;

 private:
  std::string warned_;
};

}  // namespace engine
