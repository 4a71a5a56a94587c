#pragma once

#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/skeleton/animation_state.h"
#include "shell/house_objects.h"
#include "shell/input/touch_receivers.h"

class BasketballAnimal;
class CameraShake;
class LerpScale;

/// How the player aims the basketball cannon.
enum class ControllType {
  UserRotateCannon = 0,  ///< drag to aim, lift to fire
  UserButtonClick = 1,   ///< the barrel swings by itself; a tap on the cannon fires
};

/// The basketball game's cannon. While the game is in play and every pet stands still, it takes the
/// leftmost pet standing in the queue: the pet jumps into the barrel in 2/3 s, is aimed (by dragging, or by
/// the 8 s swing and a tap) with the predicted flight shown as a dotted arc, and is fired along the barrel at
/// 10 units per second. In swing mode the first shot of the installation is reported once, with the presses
/// counted while loaded before it ("N_wrong_clicks", the firing press left out); leaving the game before it
/// reports it "canceled". A drag's shot reports nothing.
///
/// Content fields: "toySnapPosition" (the seat), "pivotRotTransform" (the barrel's pivot), "fakePivot"
/// (guide), "trajectoryObj" (the dots' parent), "trajectoryPoints" (list of at least 20 dots), "shootFx"
/// (template), "controlType" (0 drag, 1 swing and tap), "cameraShake", "lerpScale", "smoothTime",
/// "jumpHeight", "shootForce".
class BasketballCannon : public engine::Component, public ITouchReceiver, public IBasketballCannon {
 public:
  static constexpr const char* FIRST_INTERACTION_KEY = "basketball_first_interaction";

  engine::Ref<engine::GameObject> toySnapPosition;
  engine::Ref<engine::GameObject> pivotRotTransform;
  engine::Ref<engine::GameObject> fakePivot;
  /// The pet in the cannon, or none.
  engine::Ref<BasketballAnimal> animal;
  /// The pet's squat while it gets ready to jump in, then none.
  engine::TrackEntryPtr animationTrack;
  /// The pet's position when its jump began.
  engine::Vector3 startPos;
  float jumpTime = 0;
  AnimalJumpState jumpState = AnimalJumpState::Start;
  ToyState state = ToyState::Empty;
  float smoothTime = 0.2f;
  float smoothAngleVelocity = 0;
  PipTouchPtr touch;
  bool dragging = false;
  float jumpHeight = 2;
  float rotationVelocity = 0;
  engine::Prefab shootFx;
  float shootForce = 10;
  std::vector<engine::Ref<engine::GameObject>> trajectoryPoints;
  engine::Ref<engine::GameObject> trajectoryObj;
  ControllType controlType = ControllType::UserRotateCannon;
  float lerpTimer = 0;
  engine::Ref<CameraShake> cameraShake;
  engine::Ref<LerpScale> lerpScale;
  /// True until the player's first shot has been reported.
  bool firstInteraction = true;
  /// Presses counted while loaded, before the first shot (the firing press among them).
  int wrongClicks = 0;

  /// The Ready pet of the controller's pets with the smallest x (the first among equals) jumps in.
  void SelectForEquip();
  void BeginEquip(BasketballAnimal* pet);
  /// The jump into the barrel, one frame.
  void Equiping();
  /// One frame of the jump toward `end`: the pet on the parabola, its angle damped toward `rotation`.
  /// True once the jump time reached 1.
  bool AnimateFromTo(engine::Vector3 end, float rotation);
  virtual void JumpEnded() {}
  /// Loaded: the dots shown, state `Equipped`.
  virtual void EndEquip();
  /// Places the dots of the predicted flight.
  void DrawTajectory();
  /// Aiming while loaded, one frame; fires when the aiming touch ends.
  void EquipedUpdate();
  /// Fires: the effect at the seat always; with a pet loaded it flies along the barrel.
  virtual void EndRemove();
  /// The play ends before the first shot: the interaction is reported as cancelled (once).
  void CancelFirstInteraction();
  /// The aim's angle (degrees about the depth axis).
  float Angle() const;

  // ITouchReceiver: only while loaded and in play.
  void OnTouch(const PipTouchPtr& touch) override;
  // IBasketballCannon: nothing to do.
  void TriggerEnter(engine::Collider*) override {}

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  void SetDotsShown(bool shown);
  void ReportFirstInteraction(const std::string& interaction);
  void SetAngle(float angle);
};
