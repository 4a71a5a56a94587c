#pragma once

#include <memory>
#include <string>

#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/animation/spine_animations_controller.h"
#include "toys/framework/toy_base.h"

/// The plane: a pet that walks in sits in the idle plane for `timeInToySelf` seconds; a tap on it then
/// starts the flight for `timeInToyDragged` seconds, and a pet dropped or thrown in flies at once for that
/// long. Flying, the plane's skeleton plays `spinePlaneEquiped` (looped), its animator the clip
/// `planeEquiped`, the engine drones (flat) and both note effects play; when the pet has left, the plane
/// goes back to `spinePlaneIdle`, the animator's "empty" clip and no notes. The rider is moved to sibling
/// index 2 among its siblings (the drawing order the plane's art expects).
///
/// The plane owns the animation driver it builds over `spineObject`'s skeleton; a plane without one flies
/// without skeleton animations (one log line at creation).
///
/// Content fields (besides the base's): "spinePlaneIdle", "spinePlaneEquiped" (animation references),
/// "planeEquiped" (a clip name of `animator`), "timeInToySelf", "timeInToyDragged", "fxNote1", "fxNote2".
class ToyPlane : public ToyBase {
 public:
  /// The rider's sibling index while it rides.
  static constexpr int RIDER_SIBLING_INDEX = 2;
  /// The animator's clip while the plane stands idle.
  static constexpr const char* IDLE_CLIP = "empty";

  engine::AnimationReference spinePlaneIdle;
  engine::AnimationReference spinePlaneEquiped;
  std::string planeEquiped;
  float timeInToySelf = 5;
  float timeInToyDragged = 10;
  engine::Ref<engine::ParticleSystem> fxNote1;
  engine::Ref<engine::ParticleSystem> fxNote2;

  void Awake() override;
  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void EndRemove() override;
  void BeginToyAnimation() override;
  void StopToyAnimation() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  /// Both note effects cleared and started.
  void StartFx();
  void StopFx();

  void Load(const engine::Values& values) override;

 private:
  /// Binds `ani` on track 0 of the plane's skeleton and plays it looped.
  void PlayOnPlane(const engine::AnimationReference& ani);
  std::unique_ptr<SpineAnimationsController> planeController_;
};
