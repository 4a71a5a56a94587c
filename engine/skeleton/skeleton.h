#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

/// A bone's pose: local values relative to its parent, and world values (in the skeleton's own space)
/// derived by `Skeleton::UpdateWorldTransform`.
struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float worldX = 0, worldY = 0, worldRotation = 0, worldScaleX = 1, worldScaleY = 1;
  const std::string& name() const { return data->name; }
};

struct Slot {
  const SlotData* data = nullptr;
  std::string attachment;  // empty: nothing shown
  const std::string& name() const { return data->name; }
};

/// One posable instance of skeleton data: its bones, its slots with their current attachments, and a
/// skin. Animations pose it (`Animation::Apply`, `AnimationState::Apply`); nothing resets a bone that
/// no animation keys except the setup-pose calls.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPointer() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }

  Bone* FindBone(const std::string& name);
  const Bone* FindBone(const std::string& name) const;
  Slot* FindSlot(const std::string& name);
  const Slot* FindSlot(const std::string& name) const;

  /// The tint of the whole skeleton, multiplied into every slot; its alpha fades the skeleton in and out.
  /// Set by code only: neither the setup pose nor an animation changes it.
  Color color = Color::white();

  /// Bones and slots back to the values the data gives them.
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  /// Switches to a skin of the data; false (skin unchanged) with one log line for an unknown name.
  bool SetSkin(const std::string& name);
  /// The skin in use (the default skin until one is set).
  const Skin& skin() const { return *skin_; }

  /// Shows `attachment` in `slot`, or nothing for an empty name. False (slot unchanged) with one log line
  /// when the slot is unknown or neither the skin nor the default skin offers that attachment there.
  bool SetAttachment(const std::string& slot, const std::string& attachment);

  /// Derives every bone's world values from the local ones, parents first.
  void UpdateWorldTransform();
  /// A bone's world position in the skeleton's space (after the last `UpdateWorldTransform`); zero for an
  /// unknown bone.
  Vector2 BonePosition(const std::string& bone) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
};

}  // namespace engine
