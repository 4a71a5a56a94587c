#pragma once

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/subscriptions.h"
#include "engine/ui/ui_action.h"
#include "debug/console/console_tab.h"

struct RoomItem;

/// The game's own console tab, "Pawlings": buttons that give coins, hatch the newborns, buy every pet as an
/// egg, gift room items, drop trash and win the running mini-game (`PressMiscButton`, by number).
///
/// Its "ToggleUIVisibility" action hides or shows the interface of the current scene through that scene's
/// `CheatDisableUIVisibility`, for the tab outlives every scene.
///
/// Content type "PawlingsDebugTab" (on the tab panel's root).
class PawlingsDebugTab : public Pipwick::ConsoleTab, public engine::IUIActionTarget {
 public:
  static constexpr const char* TAB_NAME = "Pawlings";
  /// The minutes a newborn's countdown is skipped by (enough to end any of them).
  static constexpr int SKIP_MINUTES = 9999;
  static constexpr int BUTTON_COINS = 20;

  /// Called once when the tab is added; nothing to prepare.
  void Init() {}
  /// 0 coins, 1 hatch the newborns, 2 buy every pet, 3 gift the next Jumper room item, 4 gift every room
  /// item, 5 drop trash, 6 win the running mini-game; any other number does nothing. 1 to 5 act only in the
  /// house.
  void PressMiscButton(int buttonType);
  /// Appends a room-item gift record named after `roomItem` ("" without one) to the saved gift list; nothing
  /// while no list is saved, and a list that does not read stays as it is (one warning).
  static void SetRoomItemAsGifted(const RoomItem* roomItem);

  bool InvokeAction(const std::string& method) override;
};

/// One button of the tab: a click presses `buttonType` on the `PawlingsDebugTab` above it.
///
/// Content type "PawlingsDebugTabButton": "buttonType" (int). The object carries a "UI.Button".
class PawlingsDebugTabButton : public engine::Component {
 public:
  int buttonType = -1;

  void Load(const engine::Values& values) override { values.Get("buttonType", buttonType); }
  void Awake() override;

 private:
  engine::Subscription click_;
};

/// Adds the "Pawlings" tab to the console once per run and lives on across scene loads. A later one
/// destroys itself.
///
/// Content type "DebugTab": "tabTemplate" (the tab panel's template).
class DebugTab : public engine::Component {
 public:
  /// The live one, or null.
  static DebugTab* Instance();

  engine::Prefab tabTemplate;

  void Load(const engine::Values& values) override { values.Get("tabTemplate", tabTemplate); }
  void Start() override;
  void OnDestroy() override;
};
