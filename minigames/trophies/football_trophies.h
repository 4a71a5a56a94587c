#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_action.h"
#include "house/neighbours.h"
#include "minigames/trophies/football_trophy_data.h"
#include "minigames/trophies/signature_holder.h"

/// The football shirt: framed on a stand in the house (`World.footballTrophies`) once a football level is
/// won, and on the football win popup. It carries the number of wins ("FootballWins") and one signature
/// per win; its design is one of `footballTrophyData` (index = design number), saved as
/// "ActiveFootballReward" (default 1). The first win picks the design of the player's country; the win
/// popup lets the player browse the designs and keep one.
///
/// A saved design outside the list reads as design 1, and so does the first win of a player whose
/// country is unknown (no configuration record, or an empty code).
///
/// Content fields: "trophyBase" (stand and frame), "shirtSprite" (house), "shirtImg" (popup),
/// "shirtNumber" (an object with a world text or an interface text), "signatureHolder",
/// "footballTrophyData" (the designs' resource name). Buttons call "SelectNext", "SelectPrevious",
/// "SetTrophySelection" and "InitInCanvas".
class FootballTrophies : public engine::Component, public IFootballTrophies, public engine::IUIActionTarget {
 public:
  static constexpr const char* DESIGNS = "football/shirts";
  static constexpr int DEFAULT_REWARD = 1;

  engine::Ref<engine::GameObject> trophyBase;
  engine::Ref<engine::SpriteRenderer> shirtSprite;
  engine::Ref<engine::Image> shirtImg;
  engine::Ref<engine::GameObject> shirtNumber;
  engine::Ref<SignatureHolder> signatureHolder;
  std::vector<FootballTrophyData> footballTrophyData;
  int trophyLevel = 0;
  int activeReward = DEFAULT_REWARD;
  int activeSelection = DEFAULT_REWARD;
  std::map<std::string, int> countryRewards;

  /// The house's start: `SetUp`, `DisplayBase`, `DisplayTrophy`.
  void Init() override;
  /// The country table, the wins, the saved design.
  void SetUp();
  void InitCountryRewards();
  bool IsActive() const override { return trophyLevel > 0; }
  /// The stand hidden without a win; else shown, the room widened to take in the shirt.
  void DisplayBase();
  /// The house's shirt: hidden without a win; else its design, number and signature layout. The first
  /// `trophyLevel` signatures show in either case.
  void DisplayTrophy();
  /// The win popup's shirt. The first win, while the design is still the default, takes the country's
  /// design and saves it.
  void DisplayTrophyInCanvas();
  /// `SetUp` + `DisplayTrophyInCanvas`.
  void InitInCanvas();
  /// The browsed design moves by one, wrapping at both ends, and shows (`SetUpSelection`).
  void SelectNext();
  void SelectPrevious();
  /// `ButtonClick`; the popup's shirt shows the browsed design and its signature layout.
  void SetUpSelection();
  /// Keeps the browsed design ("ActiveFootballReward") and leaves the football game for the house.
  void SetTrophySelection();
  /// The country table's design for `code`, else 1.
  int GetRewardIdFromCountry(const std::string& code) const;

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;

 private:
  bool IsDesign(int design) const { return design >= 0 && design < static_cast<int>(footballTrophyData.size()); }
  void ShowNumber();
  /// The design's layout on the signatures and the first `trophyLevel` of them shown.
  void ShowSignatures(int design, bool activate);
};
