#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/routine.h"
#include "shell/audio/sounds.h"
#include "toys/framework/toy_base.h"

/// The kinds of magic plant.
enum class PlantTypes { Blueberry = 0, Pea = 1, Pumpkin = 2 };

/// One visible growth stage of a magic plant: the sprites it is drawn with, its fruit in the order the
/// pets eat it, and the stage after it (none for the last). Fades change only the alpha of a part on the
/// way out and bring it to opaque white on the way in; a new fade or a visibility set on a part replaces
/// the fade running on it.
///
/// Content fields: "parts", "fruits" (lists of sprite renderers), "nextStage".
class PlantStage : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> parts;
  std::vector<engine::Ref<engine::SpriteRenderer>> fruits;
  engine::Ref<PlantStage> nextStage;

  PlantStage* NextStage() const { return nextStage.get(); }
  /// True when the last fruit of the list is fully transparent (and for a stage without fruit).
  bool FruitsPicked() const;
  /// The first fruit still visible becomes fully transparent; nothing when none is visible.
  void HideFruit();
  void FadeStageIn(float time);
  void FadeStageOut(float time);
  /// Every part at once to `alpha`, each keeping its colour.
  void SetStageVisibility(float alpha);

  void Load(const engine::Values& values) override;
};

/// One kind of magic plant with its stages, first to last, and the point where an eating pet sits.
/// Plain data of the toy, read from its content: {"type": "Pea", "eatingPos": {"ref": ...}, "stages":
/// [{"ref": ...}, ...]}.
struct PlantType {
  PlantTypes type = PlantTypes::Blueberry;
  engine::Ref<engine::GameObject> eatingPos;
  std::vector<engine::Ref<PlantStage>> stages;
  /// The stage showing; -1 when none does.
  int ActiveStage = -1;

  PlantTypes Type() const { return type; }
  /// The showing stage, or null.
  PlantStage* Active() const;
  /// False with no stage showing, else whether the showing stage has no next one.
  bool IsLastStage() const;
  /// The showing stage's `FruitsPicked` (false with none showing).
  bool FruitsPicked() const;
  /// The world position of `eatingPos` (the origin without one).
  engine::Vector3 EatingPosition() const;

  /// Shows `stage` at once (-1: none) and hides every other stage.
  void SetStage(int stage);
  /// Grows one stage over `duration` (the previous stage fades out, the next fades in); from the last stage
  /// the plant fades out and shows none.
  void MoveToNextStage(float duration);
  /// The last stage's `HideFruit`.
  void HideFruit();
};

/// The magic plant in its pot, a seat toy: a pet that comes while the plant grows waters it, and the
/// plant grows one stage over the visit; a pet that comes to a plant bearing fruit sits at the plant's
/// eating point and eats (three fruits of a blueberry or a pea in 5 s, one of a pumpkin in 3 s); the
/// visit that eats the last fruit makes the plant fade away, and a kind drawn at random starts from
/// nothing. The kind and stage are saved as "ActiveMagicPlant" and "ActivePlantStage" whenever a pet
/// starts to leave.
///
/// The eating steps belong to the visit: they act only while the same pet still rides, and its leaving
/// cancels those still pending, so one visit has one jump out and one save.
///
/// Bad saves: a saved kind that is none of the three keeps the scene's plant (`activePlant`); a saved
/// stage outside that kind's stages starts it from nothing. Each writes one log line.
///
/// Content fields (besides the base's): "wateringParticles", "sparkleParticles", "bluebery", "pea",
/// "pumpkin" (plant records), "activePlant" (a kind's name or number).
class ToyMagicPlant : public ToyBase {
 public:
  static constexpr const char* ACTIVE_PLANT_KEY = "ActiveMagicPlant";
  static constexpr const char* ACTIVE_STAGE_KEY = "ActivePlantStage";
  /// A watering visit grows the plant over the riding time less this.
  static constexpr float GROW_MARGIN = 2;
  /// The fade of a plant whose last fruit is eaten.
  static constexpr float FADE_AWAY_TIME = 1.5f;

  engine::Ref<engine::ParticleSystem> wateringParticles;
  engine::Ref<engine::ParticleSystem> sparkleParticles;
  PlantType bluebery;
  PlantType pea;
  PlantType pumpkin;
  std::vector<PlantType*> plants;
  PlantType* activePlant = &bluebery;
  engine::Vector3 wateringPos;
  engine::Ref<engine::AudioSource> wateringSource;

  void Start() override;
  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  void BeginRemove() override;

  /// The active plant hides one fruit.
  void TryHideFruit();
  /// The eating is over: the pet leaves, while it still rides.
  void OnEatingDone();

  void Load(const engine::Values& values) override;

 private:
  void StartWatering();
  void StartEating();
  /// Drops the eating steps still pending.
  void CancelEating();
  engine::Routine EatingSounds(Sounds sound, std::vector<float> times);
  /// The record of `type`, or null.
  PlantType* PlantOf(int type);

  engine::Ref<engine::GameObject> eatingRider_;  // the pet the pending eating steps belong to
  engine::RoutineHandle eatingSounds_;
};
