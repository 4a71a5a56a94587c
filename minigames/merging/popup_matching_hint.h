#pragma once

#include <string>

#include "engine/ref.h"
#include "house/neighbours.h"
#include "minigames/merging/matching_hint_object.h"
#include "shell/popups/popup_base.h"

/// What the hint bubble shows: a full pair (both parents are grown pets of the house) or a partial one.
enum class PopupType { Hint = 0, OptionalHint = 1 };

/// The hint bubble beside the merging machine: it suggests a pair of kinds that makes a kind the house
/// lacks. A full hint stays up; a partial one goes after `activeTime`. After a finished run the bubble
/// rests for `coolDownTime` (state `CoolDown`) and then suggests the next pair.
///
/// Shown it grows in along a smooth damp and is `Active` from scale 0.99; hidden it shrinks out and is
/// `Inactive` below 0.01, its object staying active.
///
/// Content fields: "hintObject" (the `MatchingHintObject`), "activeTime", "coolDownTime" and the base's
/// "defaultState", "smoothTime".
class PopupMatchingHint : public PopupBase, public IPopupMatchingHint {
 public:
  static constexpr float animalScale = 0.4f;
  static constexpr float babyScale = 0.5f;
  static constexpr float eggScale = 0.55f;

  engine::Ref<MatchingHintObject> hintObject;
  PopupType popupType = PopupType::Hint;
  float activeTime = 10;
  float activeTimer = 0;
  float coolDownTime = 10;
  float coolDownTimer = 10;

  /// Shows the first full pair of the catalogue; without one, `TryShowOptionalHint`. Nothing in
  /// `CoolDown`; a full hint replaces a partial one that is up, nothing else replaces a bubble that shows.
  void TryShowHint() override;
  /// Shows a partial pair: the first kind the house lacks with at least one parent kind owned, or, when
  /// a later one has both parents owned, the first such one. Hides the bubble without a candidate. While
  /// a partial hint is up only its visible time restarts; nothing replaces a full hint.
  void TryShowOptionalHint();
  /// Some mergeable kind the house lacks has both parent kinds as grown `Adult` pets of the house.
  bool CanMatch() const;
  /// As `CanMatch`, with at least one such parent.
  bool CanMatchOptional() const;
  /// False in `CoolDown`; else whether, for the first mergeable kind the house lacks, exactly one of the
  /// two parent kinds is owned.
  bool CanShowOptionalHint() const;
  /// The full pair of the kind `resultKey`: both parents' grown pictures at 0.4, the result's egg.
  void SetHintObjectVisuals(const std::string& resultKey);
  /// The partial pair of the kind `resultKey`: each parent's picture follows its stage in the house (a
  /// newborn or baby at 0.5, a grown pet at 0.4, an egg or no pet at all its egg at 0.55).
  void SetHintOptionalObjectVisuals(const std::string& resultKey);
  void Hide() override;
  /// Rest after a finished run: `CoolDown` from now.
  void BeginCoolDown();

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};
