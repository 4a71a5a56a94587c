#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"

/// Makes chosen interface parts invisible and visible again (for clean screenshots). Hiding sets the alpha
/// of every shown image and text under the targets to 0 and remembers the alpha each had; showing gives
/// each its own alpha back. The hidden state lasts for the run: a scene loaded while hidden starts hidden,
/// and images or texts that appear later are hidden in the frame they are seen.
///
/// The first hider of a scene is `Instance`; a later one destroys itself. Elements are remembered by their
/// instance id, which the engine never reuses.
///
/// Content type "CheatDisableUIVisibility": "targetTransforms" (refs); a button binds "ToggleUIVisibility".
class CheatDisableUIVisibility : public engine::Component, public engine::IUIActionTarget {
 public:
  /// This scene's hider, or null.
  static CheatDisableUIVisibility* Instance();
  /// The interface is shown (shared by every scene of the run).
  static bool& visible();

  std::vector<engine::Ref<engine::GameObject>> targetTransforms;
  std::map<unsigned long, float> originalImageTransparency;
  std::map<unsigned long, float> originalTextTransparency;

  /// Hides every shown image and text under the targets, recording the alpha of those not yet recorded
  /// (with `overrideCache`, the alpha of those already recorded is taken again).
  void DisableUIElementVisibility(bool overrideCache);
  /// Every recorded image and text under the targets gets its recorded alpha back.
  void EnableUIElementVisibility();
  void ToggleUIVisibility();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

/// Removes its own object the moment it is created, so objects that carry it never exist in the running
/// game (editor-only helpers in content).
///
/// Content type "CheatObject".
class CheatObject : public engine::Component {
 public:
  void Awake() override;
};
