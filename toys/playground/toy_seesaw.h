#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "house/pets/animal_animations_list.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"
#include "toys/framework/toy_base.h"

class ToySeesaw;

/// One seat of the seesaw, a seat toy of its own: while a pet sits on it the seat's drop target
/// (`colidableColl`) is off and the pet's turning point is raised `ToySeesaw::SEAT_LIFT` (the pet up along
/// world up, its first child down as much), so that a trick turns it about its middle. Its ride time runs
/// only while the seat is on the resting side (its `side` is not the seesaw's); touches on it go to the
/// seesaw.
///
/// Content fields (besides the base's): "seesaw", "side", "colidableColl".
class ToySeesawBase : public ToyBase {
 public:
  engine::Ref<ToySeesaw> seesaw;
  /// The seat's side of the beam: −1 or +1.
  int side = 0;
  engine::Ref<engine::Collider2D> colidableColl;

  void EndEquip() override;
  void BeginRemove() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;

  /// The seesaw's handles on the seat: its riding pet, an animation on it (skipped as the base skips a
  /// missing one), and the free seat's hover highlight taking a touch.
  AnimalBehaviour* seatRider() const { return Rider(); }
  void RiderPlays(SpineAni AnimalAnimationsList::*ani, bool loop);
  void HoverTouch(const PipTouchPtr& touch) { ToyBase::OnTouch(touch); }

  void Load(const engine::Values& values) override;

 private:
  /// The pet whose turning point is raised, while it is.
  engine::Ref<engine::GameObject> raised_;
  void Lift(engine::GameObject* pet, float by);
};

/// The seesaw: a beam (`pivotTransform`) with two seats. It moves only while both seats hold a pet: on
/// every physics step the beam tilts `speedMultiplier` degrees per second towards the side of `side`; past
/// `rotationLimit` the pet on the rising seat (`seats[1]` while `side` is +1, `seats[0]` otherwise) hops
/// for one second, `jumpHeight` high, turning by the trick queued with a tap, and then `side` flips. With a
/// seat free, the beam stands and the seated pet sits. A tap restarts the seated pets' ride time at a
/// random point of their first second, swells a free seat, or, with both seats taken, queues one of
/// `trickRotations` for the next hop (a later tap replaces it). Without trick angles the hops do not turn.
///
/// Content fields: "side", "rotationLimit", "speedMultiplier", "pivotTransform", "jumpHeight", "seats"
/// (two `ToySeesawBase`), "trickRotations".
class ToySeesaw : public engine::Component, public ITouchReceiver {
 public:
  /// A seated pet's turning point lies this far above its seat.
  static constexpr float SEAT_LIFT = 0.6f;
  /// A hop lasts one second.
  static constexpr float HOP_TIME = 1;

  int side = 1;
  float rotationLimit = 15;
  float speedMultiplier = 2;
  engine::Ref<engine::GameObject> pivotTransform;
  /// The beam's angle.
  float rot = 0;
  float midairY = 0;
  float jumpHeight = 2;
  bool midair = false;
  float jumpTimer = 0;
  std::vector<engine::Ref<ToySeesawBase>> seats;
  std::vector<float> trickRotations;
  float trickRotation = 0;
  float queuedTrickRotation = 0;
  float animalRotation = 0;

  /// The seat whose pet hops next, and the other one; null unless two seats are configured.
  ToySeesawBase* JumpingSeat() const;
  ToySeesawBase* RestingSeat() const;

  void Start() override;
  void FixedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;

  void Load(const engine::Values& values) override;

 private:
  void SetBeamAngle(float angle);
  void PlaceRiders(ToySeesawBase* jumping);
};

/// A seesaw seat's old touch target: kept so that the scene's touchables of kind `SeesawSeat` find a
/// receiver; every operation does nothing.
///
/// Content fields: "seesaw", "index", "myCollider".
class SeesawSeat : public engine::Component, public ITouchReceiver, public IToySeat {
 public:
  engine::Ref<ToySeesaw> seesaw;
  int index = 0;
  engine::Ref<engine::Collider2D> myCollider;

  void SnapAnimal() {}
  void OnTouch(const PipTouchPtr& /*touch*/) override {}
  bool HasToy() const override { return static_cast<bool>(seesaw); }

  void Load(const engine::Values& values) override;
};
