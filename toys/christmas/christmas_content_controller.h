#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "house/catalogue/animal_types.h"
#include "house/neighbours.h"
#include "house/ui/popup_neighbours.h"
#include "shell/input/touch_receivers.h"
#include "toys/christmas/christmas_event_dates.h"

/// The Christmas event in the room: one controller stands on the Christmas tree (`type` `TREE`) and one
/// on the advent calendar (`CALENDAR`); each registers itself as `InstanceTree` / `InstanceCalendar` when
/// created, and those read empty once it is destroyed.
///
/// The tree's controller shows the gift box under the tree while the gift is due and not yet owned, and
/// opens the gift (the magic-plant toy, or a pet's egg). A tap on the tree opens the tree popup once any
/// calendar door was opened, else (in December) the calendar popup, as a tap on the calendar does. The
/// calendar's controller runs the calendar's reminder animation while a door up to today is still shut.
///
/// Content fields: "controllerType" ("TREE"/"CALENDAR": `type`, named apart from the component type), "treePopupObject", "calendarPopupObject", "decorations",
/// "decorationsGUI", "placedDecorationsGUI", "treeGUI", "oldTreeGUI", "giftBox", "rewardToy" (objects),
/// "clickSound" (clip), "rewardType" ("Item"/"Animal"), "rewardAnimal" (a pet kind name), "treeGUIPos".
/// Left out, "rewardToy" is the room item "ToyMagicPlant" and "calendarPopupObject" the calendar's own; a
/// house gift box as "giftBox" opens as the Christmas gift.
class ChristmasContentController : public engine::Component,
                                  public IChristmasContentController,
                                  public IChristmasPanels,
                                  public IClickReceiver {
 public:
  enum class Type { TREE = 0, CALENDAR = 1 };
  static constexpr int ChristmasEventYear = ChristmasEventDates::ChristmasEventYear;
  static constexpr int ChristmasEventMonth = ChristmasEventDates::ChristmasEventMonth;
  static constexpr int ChristmasEventGiftDay = ChristmasEventDates::ChristmasEventGiftDay;
  static constexpr const char* GIFT_TOY_NAME = "ToyMagicPlant";

  static ChristmasContentController* InstanceTree();
  static ChristmasContentController* InstanceCalendar();

  engine::Vector3 treeGUIPos;
  Type type = Type::TREE;
  engine::Ref<engine::GameObject> treePopupObject_;
  engine::Ref<engine::GameObject> calendarPopupObject_;
  engine::Ref<engine::GameObject> decorations;
  engine::Ref<engine::GameObject> decorationsGUI;
  engine::Ref<engine::GameObject> placedDecorationsGUI;
  engine::Ref<engine::GameObject> treeGUI;
  engine::Ref<engine::GameObject> oldTreeGUI;
  engine::AudioClip clickSound;
  ChristmasRewardType rewardType_ = ChristmasRewardType::Item;
  engine::Ref<engine::GameObject> giftBox;
  engine::Ref<engine::GameObject> rewardToy;
  AnimalTypes rewardAnimal_ = AnimalTypes::None;
  bool treeSpawnsConfirmed = false;

  /// Shows the gift box when the gift is due and its reward is not owned yet (the tree's start).
  void ChristmasDayGiftCheck();
  /// Whether the reward is owned already: the toy claimed, or the reward pet owned.
  bool IsRewardOwned() const;

  /// The tree's saved decorations go onto the room's tree and onto the popup's tree picture (the tree's
  /// start, after the gift check). Reads "ChristmasTreeDecorationsNew", or the older layout's
  /// "ChristmasTreeDecorations" when that is missing; a saved name that matches no template under
  /// `decorationsGUI` is skipped with one log line.
  void LoadDecorations();
  /// Once, on the tree's first frame: when a decoration of the room's tree lies beside the tree, the
  /// placements are shifted by the tree picture's move (`ChangeDecorationPlacements`).
  void CheckDecorationPlacements();
  /// Nothing while `treeGUIPos` is the tree picture's position; else every decoration moves by the
  /// picture's move from its older position (the room's copies scaled down).
  void ChangeDecorationPlacements();

  // IChristmasContentController
  bool IsTree() const override { return type == Type::TREE; }
  ChristmasRewardType rewardType() const override { return rewardType_; }
  AnimalTypes rewardAnimal() const override { return rewardAnimal_; }
  /// Only on the tree: the gift box opens ("start"), a star burst shows at the reward toy, and the reward
  /// toy becomes owned and shows, or the reward pet is placed as an egg at the gift box and owned. The house's
  /// gift handling removes the box afterwards.
  void OnChristmasGiftTouched() override;

  // IChristmasPanels
  bool IsTreeController() const override { return IsTree(); }
  engine::GameObject* treePopupObject() const override { return treePopupObject_.get(); }
  engine::GameObject* calendarPopupObject() const override { return calendarPopupObject_.get(); }

  // IClickReceiver: the house's touch routing for the tree and the calendar.
  void OnClick() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  /// `rewardToy`, else the room item "ToyMagicPlant" of the house's item list.
  engine::GameObject* RewardToy() const;
  /// `calendarPopupObject`, else the calendar controller's (a tree in another content file than the calendar).
  engine::GameObject* CalendarPopup() const;
  void PlayClick();
  void UpdateReminder();
  void PlaceSavedDecoration(engine::GameObject* original, engine::Vector3 saved, bool olderLayout);
};
