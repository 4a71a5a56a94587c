#pragma once

#include <vector>

#include "engine/camera/camera.h"
#include "engine/ref.h"
#include "house/pets/fake_animal.h"
#include "toys/framework/toy_base.h"
#include "toys/play_objects/instrument_note.h"

/// The xylophone (and, with its own scene data, the drums): a seat toy whose rider the player plays.
///
/// A pet dropped on it (`Force`) is replaced by the display pet once it has landed: the real pet hides,
/// the display pet shows at the seat with the pet's look and hat, and the drop target hides. A pet that
/// walked in (`Auto`) just sits until the first tap on the instrument, which hands it to the display pet.
/// While the display pet plays, every finger on the instrument is followed: each bar sounds once as a
/// finger enters it, a bar held by one finger does not sound for another, and the display pet leans to
/// the side of the finger (`Left` or `Right` beyond 0.3 units from the instrument's middle, else
/// `Center`). A finger on the display pet goes to it, and its swipe ends the ride; every tap keeps the
/// ride going. Leaving shows the real pet again and hides the display pet and its hat.
///
/// Content fields: the seat toy's, "fakeAnimal", "gameCamera", "notes" (in order), "touchable",
/// "collideable" (the drop target's object), "hat" (the display pet's hat object).
class ToyXylophone : public ToyBase {
 public:
  /// Distance from the instrument's middle beyond which the display pet leans to a side.
  static constexpr float SIDE_DISTANCE = 0.3f;

  engine::Ref<FakeAnimal> fakeAnimal;
  engine::Ref<engine::Camera> gameCamera;
  std::vector<engine::Ref<InstrumentNote>> notes;
  engine::Ref<engine::GameObject> touchable;
  engine::Ref<engine::GameObject> collideable;
  engine::Ref<engine::GameObject> hat;
  /// The fingers being played.
  std::vector<PipTouchPtr> touchList;

  void Start() override;
  void EndEquip() override;
  void BeginRemove() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;

  void SetFakeAnimalActive(bool active);
  void TryShowHat();
  void DisableHat();
  /// Whether the screen point `pos` lies on `colliderToFind` (through `gameCamera`); `coll` is it then.
  bool raycast(engine::Vector3 pos, engine::Collider2D*& coll, engine::Collider2D* colliderToFind) const;
  /// Notes other than `note` held by `touch` let it go.
  void ClearOther(InstrumentNote* note, const PipTouchPtr& touch);
  /// Every note held by `touch` lets it go.
  void ClearSpecificTouch(const PipTouchPtr& touch);
  void UpdateTouch();
  /// Whether the screen point lies on one of the notes.
  bool IsTouchOnInstrument(engine::Vector3 pos) const;
  /// The side the display pet leans to for a finger at screen point `pos`.
  AnimationDirection DirectionOf(engine::Vector3 pos) const;

  void Load(const engine::Values& values) override;

 private:
  static bool Ended(const PipTouchPtr& touch);
  engine::Camera* Camera() const;
};

/// The drums: the xylophone's behaviour with their own scene data.
class ToyDrums : public ToyXylophone {};
