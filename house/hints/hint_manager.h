#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"

class Hint;

enum class HintManState { None = 0, Show = 1 };

/// Lets one tap hint play at a time (each play blocks the others for `showTime`), only for objects the
/// camera shows, and makes the hints of one kind take turns: a play restarts the repeat timers of every
/// hint of its list. One per house scene, reached through the static operations.
///
/// Content fields: "showTime".
class HintManager : public engine::Component {
 public:
  std::vector<engine::Ref<Hint>> eggHints;
  std::vector<engine::Ref<Hint>> giftHints;
  HintManState state = HintManState::None;
  float showTime = 4;
  float showTimer = 0;

  static HintManager* instance();

  /// Adds an egg or gift hint to its list (once); other kinds are ignored.
  static void ManageHint(Hint* hint);
  static void RemoveHint(Hint* hint);
  /// Grants a play unless one is showing or the hint's parent lies outside the camera's view; a grant
  /// blocks the others for `showTime`. Refused without a manager.
  static bool CanShowHint(Hint* hint);
  static void ResetEggHintTimers();
  static void ResetGiftHintTimers();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static void ResetTimers(std::vector<engine::Ref<Hint>>& list);
};
