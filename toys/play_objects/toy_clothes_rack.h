#pragma once

#include "engine/content.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "toys/framework/toy_base.h"

class PopupHangerHint;

/// The clothes rack: it never seats a pet (its ride state stays `Empty`, it takes no pet by contact);
/// it takes the hat of a pet dropped on it and turns the hat into one floor coin.
///
/// A hatted pet dropped on the empty rack gives its hat away at once (`RemoveHat`: the pet's hat and its
/// saved picture are gone); the rack's own hat takes the pet's hat material, flies on a 2/3 s arc to the
/// hook, wiggles there with a growing shake for `wigleTime` seconds and disappears in a poof, dropping one
/// floor coin 3 units in front of it (bounciness 0.4) and counting the hat in "hats_hanger_used". A hat
/// offered while another is still flying or wiggling is refused (the pet keeps it). A pet without a hat,
/// and a press on the rack, show the hanger hint while no hat has been taken yet.
///
/// Content fields: the seat toy's ("toySnapPosition" is the hook), "hat" (the rack's hat renderer, a
/// sibling of the hook), "poofFx" (template), "wigleTime", "shakeSpeed", "shakeAmount", "hangerHint".
class ToyClothesRack : public ToyBase {
 public:
  enum class LocalState { hatAnimateIn = 0, hatWiggle = 1, coinAnimateOut = 2, empty = 3 };

  /// Saved count of the hats the rack has taken.
  static constexpr const char* HATS_HANGER_USED = "hats_hanger_used";
  /// The dropped coin's depth offset from the hat, and its bounciness.
  static constexpr float COIN_DEPTH_OFFSET = -3;
  static constexpr float COIN_BOUNCINESS = 0.4f;

  engine::Ref<engine::MeshRenderer> hat;
  engine::Prefab poofFx;
  float wigleTime = 1;
  float wigleTimer = 0;
  bool hatActive = false;
  LocalState localState = LocalState::empty;
  engine::Vector3 endPos;
  float shakeSpeed = 1;
  float shakeAmount = 1;
  engine::Ref<PopupHangerHint> hangerHint;

  using ToyBase::EquipToy;
  void EquipToy(AnimalBehaviour* animal, bool selfEquipped) override;
  void Update() override;
  /// A press on the rack: the base's, then the hint.
  void OnTouch(const PipTouchPtr& touch) override;
  void OnCollisionEnter(const engine::Collision&) override {}
  void OnCollisionStay(const engine::Collision&) override {}

  /// The poof, the hat gone, the coin and the count.
  void HideHat();
  void DropCoin();
  /// One frame of the hat's flight to the hook; true on the frame it arrives.
  bool AnimateObj();

  void Load(const engine::Values& values) override;
  void Start() override;

 private:
  void Wiggle();
  void SetHatShown(bool shown);
};
