#pragma once

#include <memory>

#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "house/catalogue/animal_types.h"
#include "house/pets/animal_behaviour.h"
#include "house/neighbours.h"
#include "minigames/merging/machine_results.h"
#include "shell/animation/spine_animations_controller.h"
#include "shell/input/touch_receivers.h"

class PopupMatchingHint;
class Timer;

/// The merging machine in the house. The player drops two grown pets into its pods (the house seats
/// them, `World::OnAnimalRelease`); when the catalogue names a kind whose parents are exactly these two
/// kinds and the house has no pet of that kind yet, the monitor shows its egg and the start button runs
/// the machine for `workingTime`; then the egg lies on the floor and the parents walk out again.
///
/// A run is saved while it lasts ("MatchingMachineActive" 1 with the pets' numbers in "MatchingAnimal1"
/// and "MatchingAnimal2") and resumed when the house starts again: the pets go back into the pods and the
/// run ends `workingTime` later. A saved run that names a pet the room lacks, or the same pet twice, or
/// whose pair no longer makes a new kind, cannot end: it is cleared at start, the pet found walking out.
/// "MatchingCount" counts the finished runs.
///
/// Content fields: "pod1Snap", "pod2Snap" (the pods; each carries a 2D drop collider tagged "MachinePod"
/// and named "pod1_snap" / "pod2_snap"), "machineIdle", "machineIdleQuestionMark", "machineCorrect",
/// "machineWrong", "machineProcessing" (animation references), "machineSpineObj" (the skeleton),
/// "monitorEgg" (sprite renderer), "transformClouds", "timer" (its countdown widget: nothing starts it, so
/// it is hidden at start), "matchingHint" (the hint bubble), "workingTime", "cooldownTime".
class Machine : public engine::Component, public IMachine, public ITouchReceiver {
 public:
  engine::Ref<engine::GameObject> pod1Snap;
  engine::Ref<engine::GameObject> pod2Snap;
  engine::Ref<AnimalBehaviour> animal1;
  engine::Ref<AnimalBehaviour> animal2;
  MachineResults result = MachineResults::Waiting;
  AnimalTypes matchingResult = AnimalTypes::None;
  bool isWorking = false;
  float workingTime = 2;
  float workingTimer = 0;
  bool cooldown = false;
  float cooldownTime = 2;
  float cooldownTimer = 2;
  engine::AnimationReference machineIdle;
  engine::AnimationReference machineIdleQuestionMark;
  engine::AnimationReference machineCorrect;
  engine::AnimationReference machineWrong;
  engine::AnimationReference machineProcessing;
  engine::Ref<engine::SkeletonAnimation> machineSpineObj;
  engine::Ref<engine::SpriteRenderer> monitorEgg;
  engine::Ref<engine::GameObject> transformClouds;
  engine::Ref<Timer> timer;
  /// The hint bubble (content field "matchingHint").
  engine::Ref<PopupMatchingHint> matchingHintPopup;

  // IMachine.
  bool working() const override { return isWorking; }
  void SetMachineIdleAnim() override;
  IPopupMatchingHint* matchingHint() const override;
  bool isPod1Ocupied() const override { return bool(animal1); }
  bool isPod2Ocupied() const override { return bool(animal2); }
  void putAnimalInPod1(AnimalBehaviour* animal) override;
  void putAnimalInPod2(AnimalBehaviour* animal) override;

  /// A touch on the machine itself does nothing.
  void OnTouch(const PipTouchPtr&) override {}
  engine::Vector3 getPod1Pos() const;
  engine::Vector3 getPod2Pos() const;
  /// The start button: starts a run when both pods hold a pair judged `Correct`; otherwise the hint bubble
  /// leaves its cool-down and tries to show a hint. Nothing while working.
  void BeginMatching();
  /// Judges the pair in the pods: the monitor egg and the correct animation for a new kind, the wrong one
  /// for no kind or a kind already in the house; idle with a pod empty.
  void displayResult();
  /// The run's end: the egg of the new kind, the parents out, the saved run cleared, "MatchingCount" + 1.
  void FinishMatchingSequence();

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  std::unique_ptr<SpineAnimationsController> controller_;
  SpineAni idle_, idleQuestionMark_, correct_, wrong_, processing_;
  void PutInPod(engine::Ref<AnimalBehaviour>& slot, engine::GameObject* pod, AnimalBehaviour* animal);
  void FreePod(engine::Ref<AnimalBehaviour>& slot, engine::GameObject* pod);
  void Play(const SpineAni& ani, bool loop);
  void PlaySound(int sound) const;
  /// A pet leaves its pod for the room: touchable, walking, colliders on, gravity on, a dynamic body.
  static void ReleasePet(AnimalBehaviour* animal);
  /// The saved run of the previous session; cleared when it cannot end.
  void ResumeSavedRun();
};
