#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts_hub/screens/subscription_game_data.h"
#include "accounts_hub/ui/toggles.h"
#include "engine/content.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_action.h"

namespace Pipwick::SubscriptionUI {

/// A card of a released game. `Setup` shows the record's title, subtitle, colours and new-game badge, and
/// its card icon once the record has it (until then the hero picture keeps its look from the scene). A
/// tap (content binds the button to "OnButtonClick") loads the detail screen's pictures and opens the
/// detail screen. A card destroyed with a record releases the record's card icon.
class SubscriptionGameButtonView : public engine::Component, public engine::IUIActionTarget {
 public:
  using OpenScreenHook = std::function<void(const std::shared_ptr<SubscriptionGameData>&)>;

  engine::Ref<engine::RawImage> heroImage;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::GameObject> newGameIndicator;
  engine::Ref<engine::Button> button;
  std::shared_ptr<SubscriptionGameData> Data;

  /// What a tap opens: the game detail screen's `OpenScreen`, set by that screen's service; unset, a tap
  /// only loads the pictures. Reset with the process state.
  static OpenScreenHook& OpenDetailScreen();

  void Setup(std::shared_ptr<SubscriptionGameData> data);
  void OnCardIconImageLoaded(SubscriptionGameData& data);
  void OnButtonClick();

  bool InvokeAction(const std::string& method) override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;

 private:
  engine::Subscription icon_loaded_;
};

class ShowMoreLessButtonView;

/// The grid of released games: one card per released game of the catalogue, created when the grid is,
/// under its own object (laid out by `gridLayoutGroup`), and the heights of its container's
/// `toggleHeight`: two rows when contracted, every row when expanded. Up to three rows start expanded
/// without the show-more button; more start contracted, cards beyond the first two rows hidden. Cards
/// are shown before the container grows and hidden after it has shrunk.
class ReleasedSubscriptionGameButtonController : public engine::Component {
 public:
  engine::Prefab buttonTemplate;
  engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
  engine::Ref<ToggleHeight> toggleHeight;
  engine::Ref<ShowMoreLessButtonView> showMoreLessButtonView;
  std::vector<engine::Ref<SubscriptionGameButtonView>> buttonViews;

  void Setup();
  /// Card i is shown exactly when i < `GetAlwaysActiveButtonCount()` or `state`.
  void SetButtonsActiveState(bool state);
  /// 2 × the grid's column count.
  int GetAlwaysActiveButtonCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  int Columns() const;
  engine::Subscription started_;
  engine::Subscription ended_;
};

/// The show-more / show-less control under the grid: shows `showMoreGroup` while the grid is contracted
/// and `showLessGroup` while it is expanded; a tap (content binds "Toggle") expands or contracts the grid.
/// When the grid contracts, the page content of `rootScrollRect` moves down by the height the grid loses
/// (times the container's y scale) over the toggle's time, so the control stays where it was on screen.
class ShowMoreLessButtonView : public engine::Component, public engine::IUIActionTarget {
 public:
  engine::Ref<engine::ScrollRect> rootScrollRect;
  engine::Ref<ToggleHeight> gamesContainerToggleHeight;
  engine::Ref<engine::GameObject> showMoreGroup;
  engine::Ref<engine::GameObject> showLessGroup;

  void UpdateUI();
  void FollowShowMoreLessGroup();

  bool InvokeAction(const std::string& method) override;
  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  void OnExpandStateChangeStarted(bool expanded);
  engine::Subscription changed_;
};

}  // namespace Pipwick::SubscriptionUI
