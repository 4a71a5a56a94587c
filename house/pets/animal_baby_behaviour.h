#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "house/catalogue/animal_data.h"
#include "shell/animation/spine_animations_controller.h"
#include "shell/audio/sounds.h"
#include "shell/input/touch_receivers.h"
#include "shell/timers/timer.h"

class AnimalBehaviour;
class MindBubble;

/// One row of the house's newborn table (`World::newbornInfo`): how much a newborn eats before it can grow
/// up and how long it sleeps after each meal. Content shape: {"feedingCount": 3, "sleepDuration": 30}.
struct NewbornData {
  int feedingCount = 0;
  /// Seconds.
  float sleepDuration = 0;
};
bool ReadContentValue(const nlohmann::json& j, NewbornData& out);

/// Where an egg or newborn stands (saved as its value under "babyState" + id).
enum class AnimalBabyState {
  CantInteract = 0,  ///< never entered
  CanInteract = 1,   ///< an egg counting down, or a newborn in its feed-and-sleep cycle
  CanGrow = 2,       ///< an egg ready to be tapped open, or a newborn ready to grow up
  ShowAffection = 3, ///< a newborn's greeting right after hatching
};

/// What a newborn does (saved under "babyStatus" + id).
enum class AnimalBabyStatus { Sleep = 0, Idle = 1, Hungry = 2, Eat = 3 };

/// The step of a newborn's feed-and-sleep cycle (not saved).
enum class AnimalBabyEatState { Hungry = 0, Eating = 1, EatingEnd = 2, Sleep = 3, None = 4 };

/// An egg or a newborn: the component on the egg template that the house instantiates. Its creator sets
/// `animalData` and `animalKey` before the first frame. It carries the pet through the life types `Egg`
/// and `Newborn` and hands it over as an `Adult` (a grown pet from the house's pet template, same id),
/// keeping its progress in the save store under keys that end in the pet's id.
///
/// It joins the house's `babyAnimals` and `newborns` when created and leaves `babyAnimals` when destroyed;
/// a newborn joins `newbornsHatched`. On its first frame it stands on the floor (y from its depth), takes
/// the starter identity when its creator set none (a `cat` egg with the saved "catNumber"), saves its life
/// type under its kind name and records its position with the house (`World::SavePosition`).
///
/// An egg waits out its hatch countdown (the `timer` child), then counts `tapToHatchCount` taps at least
/// 0.5 s apart and hatches. A newborn greets (`affectionTime`), asks for milk, drinks 6 s, finishes 2 s,
/// sleeps `sleepTime` and asks again until it has had `feedToGrowCount` meals; the last meal leads straight
/// to `CanGrow`, and a tap then grows it up.
///
/// Content fields: "timer", "tapToHatchCount", "eggSpine", "newbornSpine" (skeletons), "eggIdle",
/// "eggHatch", "newbornAwake", "newbornEat", "newbornSleep", "newbornEatEnd", "newbornSleepEnd"
/// (animation references), "FXStarExplosion" (particle system), "templateFXEgg", "mindBubble", "source",
/// "affectionTime".
class AnimalBabyBehaviour : public engine::Component, public IPetIdentity, public ITouchReceiver, public IEggTouch {
 public:
  /// Seconds of a meal's drinking and of its end.
  static constexpr float EAT_SECONDS = 6;
  static constexpr float EAT_END_SECONDS = 2;
  /// Seconds between two counted taps on a ready egg.
  static constexpr float TAP_COOLDOWN = 0.5f;
  /// Seconds the hatching greeting's heart shows.
  static constexpr float HATCH_HEART_SECONDS = 1.5f;
  /// The saved key that says every egg countdown was written as invariant-culture text.
  static constexpr const char* EGG_CULTURE_KEY = "EggTimerCultureInvariant";

  AnimalBabyStatus status = AnimalBabyStatus::Idle;
  AnimalBabyState state = AnimalBabyState::CanInteract;
  AnimalBabyEatState eatState = AnimalBabyEatState::Hungry;
  /// The pet's identity; handed on to the grown pet. Null until set (then made at the first frame).
  std::shared_ptr<AnimalData> animalData;
  /// The life type being shown.
  AnimalLifeTypes type = AnimalLifeTypes::Egg;
  engine::Ref<engine::AudioSource> source;
  float eatStateTimer = 0;
  float sleepStateTimer = 0;
  engine::Ref<Timer> timer;
  int tapToHatchCount = 3;
  int tapToHatchCounter = 0;
  float tapToHatchCooldown = 0;
  int feedToGrowCount = 0;
  int feedToGrowCounter = 0;
  std::string skinName = "default";
  engine::Ref<engine::SkeletonAnimation> eggSpine;
  engine::Ref<engine::SkeletonAnimation> newbornSpine;
  engine::AnimationReference eggIdle, eggHatch;
  engine::AnimationReference newbornAwake, newbornEat, newbornSleep, newbornEatEnd, newbornSleepEnd;
  SpineAni eggIdleAni, eggHatchAni, newbornAwakeAni, newbornEatAni, newbornSleepAni, newbornEatEndAni,
      newbornSleepEndAni;
  engine::Ref<engine::SkeletonAnimation> currentSpineObj;
  std::unique_ptr<SpineAnimationsController> eggAnimator;
  std::unique_ptr<SpineAnimationsController> newbornAnimator;
  float sleepTime = 0;
  engine::Ref<engine::ParticleSystem> FXStarExplosion;
  engine::Prefab templateFXEgg;
  engine::Ref<MindBubble> mindBubble;
  float affectionTime = 3;
  float affectionTimer = 0;
  /// Grow-in scale, 0 to 1.
  float scale = 0;
  engine::TrackEntryPtr eggJump;

  const std::string& animalKey() const { return animal_key_; }
  void SetAnimalKey(const std::string& key) { animal_key_ = key; }

  /// Shows the record's life type: an egg, a newborn, or the hand-over to a grown pet.
  void Init(const std::shared_ptr<AnimalData>& record);
  /// Sets and saves the state; a newborn entering `CanGrow` shows the grow-up bubble.
  void ChangeState(AnimalBabyState newState);
  /// Sets and saves the status and runs its entry actions. `countMeal` false re-enters `Eat` without
  /// counting a meal (a newborn restored while drinking).
  void ChangeStatus(AnimalBabyStatus newStatus, bool countMeal = true);
  /// Saves the life type's name under "babyType" + id; an egg starts or resumes its hatch countdown.
  void ChangeType(AnimalLifeTypes newType);
  /// A tap on the egg or newborn, or on its bubble.
  void OnTouch(const PipTouchPtr& touch) override;
  /// The countdown's skipped minutes become `skipMinutes`.
  void SkipTimer(int skipMinutes);
  /// With every meal taken: `CanGrow`, status `Idle`, eat step `None`.
  void CheckForGrowingUp();
  /// `CanGrow`, status `Idle`, eat step `None`, whatever the meals.
  void NewbornCanGrow();
  AnimalLifeTypes GetAnimalLifeType() const { return type; }
  void SetAnimalData(const std::shared_ptr<AnimalData>& data) { animalData = data; }
  /// One clip drawn from that row of the sound table, through the object's own audio source (at the
  /// object's x without one).
  void PlaySound(Sounds sound);
  void PlayStarEffect();
  void InitEggAnimations();
  void InitNewbornAnimations();

  /// Seconds of a new hatch countdown for pet `id` of kind `kind`: the 48-hour default for an id outside
  /// `World::timersEggHatch`; with rewarded ads on, 4 hours for the Christmas tree's reward kind, else the
  /// table's value; with rewarded ads off, at most `GlobalVariables::noAdsTimerValue` (0 s).
  static double HatchSeconds(int id, AnimalTypes kind);
  /// The newborn table's row for pet `id`: its own row, the last row when the id lies outside the table,
  /// an empty row without a table.
  static NewbornData NewbornRow(int id);

  // IPetIdentity, IEggTouch.
  const AnimalData* identity() const override { return animalData.get(); }
  bool IsEgg() const override { return type == AnimalLifeTypes::Egg; }
  bool IsTimerStarted() const override { return timer && timer->started; }
  double TimerRemaining() const override { return timer ? timer->remainingTime : -1; }
  void DisableTimerTouchCollider() override;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int id() const { return animalData ? animalData->id : 0; }
  SpineAnimationsController* CurrentAnimator() const;
  void Play(const SpineAni& ani, bool loop);
  void ShowBubble(int icon, float seconds = 0);
  void SetTouchColliders(bool on);
  void ShowCrack();
  void ApplySkin(engine::SkeletonAnimation* spine);
  /// The countdown has ended: display hidden, the hatch wobble, `CanGrow`.
  void CountdownFinished();
  void StartNewCountdown();
  void ResumeCountdown();
  void UpdateNewborn(float dt);
  void UpdateEgg();
  void TapEgg();
  /// The `Adult` branch of `Init`: the grown pet takes over and this object goes.
  void HandOverToAdult(const std::shared_ptr<AnimalData>& record);
  /// The grow-up tap's follow-ups after the hand-over, at the newborn's last position.
  void AfterGrowingUp(engine::Vector3 at);
  void SendGameEndReport();

  std::string animal_key_;
};
