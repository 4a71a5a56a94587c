#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

/// A skeleton with its animation state on a scene object. Every frame step moves the state on by the game
/// frame time × `timeScale`, poses the skeleton and derives its world values.
///
/// Content values: "skeletonDataAsset" (packaged skeleton data name), "initialSkinName" (default
/// "default"), "startingAnimation" (put on track 0 when created; none when empty), "startingLoop",
/// "timeScale". Without valid data the component stays invalid: `skeleton()` and `state()` are null and
/// nothing animates (the data's loader wrote the log line).
class SkeletonAnimation : public Component {
 public:
  std::string skeletonDataAsset;
  std::string initialSkinName = "default";
  std::string startingAnimation;
  bool startingLoop = false;
  float timeScale = 1;

  /// Builds the skeleton and state from `skeletonDataAsset` (once; again with `overwrite`). Runs when the
  /// component is created; callers that change the fields in code call it themselves.
  void Initialize(bool overwrite = false);
  bool valid() const { return state_ != nullptr; }
  Skeleton* skeleton() { return skeleton_.get(); }
  AnimationState* state() { return state_.get(); }

  /// Name of the animation current on track 0; empty when there is none.
  std::string AnimationName() const;

  /// Moves the state on by `deltaTime` × `timeScale`, poses the skeleton and updates its world values.
  void Advance(float deltaTime);
  /// Poses the skeleton from the state as it stands, without moving time.
  void ApplyState();

  /// A bone's position in the world: the skeleton's bone position placed by this object's transform.
  Vector3 BoneWorldPosition(const std::string& bone) const;
  /// The world x/y box around every shown attachment that has a size (the skin's, else the default
  /// skin's), each centred on its slot's bone and scaled by the object's world scale, as the skeleton was
  /// last posed. False (and `out` empty) without a valid skeleton or with no sized attachment shown.
  bool RenderedBounds(Rect& out) const;

  void Load(const Values& values) override;
  void Awake() override { Initialize(); }
  void Update() override;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

/// Names one animation of one packaged skeleton, as a field set in content:
/// {"skeleton": "PipwickIntro", "animation": "introLoop"}.
class AnimationReference {
 public:
  AnimationReference() = default;
  AnimationReference(std::string skeletonDataAsset, std::string animationName)
      : skeleton_(std::move(skeletonDataAsset)), animation_name_(std::move(animationName)) {}

  const std::string& skeletonDataAsset() const { return skeleton_; }
  const std::string& animationName() const { return animation_name_; }
  /// The animation from the packaged skeleton data (loaded on first use); null, with one log line, when
  /// the data or the animation is missing.
  const Animation* animation() const;
  explicit operator bool() const { return !animation_name_.empty(); }

 private:
  std::string skeleton_;
  std::string animation_name_;
  mutable std::shared_ptr<const SkeletonData> data_;
  mutable const Animation* resolved_ = nullptr;
};

bool ReadContentValue(const nlohmann::json& j, AnimationReference& out);

}  // namespace engine
