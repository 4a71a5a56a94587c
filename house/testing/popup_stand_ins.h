#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "house/coins/coins_bar.h"
#include "house/ui/popup_neighbours.h"
#include "shell/timers/timer.h"

namespace house::testing {

/// A mini-game controller that owns popups; its coin counter is the one configured ("coinsBar"). With
/// "postcard" true it is the hat-decorating game and counts the popups it was asked to hide.
class StandInPopupGame : public engine::Component, public IPostcardPopupOwner {
 public:
  engine::Ref<CoinsBar> coinsBar;
  int closeWatchAddPopUpCalls = 0;
  CoinsBar* gameCoinsBar() const override { return coinsBar.get(); }
  void CloseWatchAddPopUp() override { ++closeWatchAddPopUpCalls; }
  void Load(const engine::Values& v) override { v.Get("coinsBar", coinsBar); }
};

/// The merging machine's countdown holder.
class StandInMachineCountdown : public engine::Component, public IMachineCountdown {
 public:
  engine::Ref<Timer> timer;
  Timer* countdown() const override { return timer.get(); }
  void Load(const engine::Values& v) override { v.Get("timer", timer); }
};

/// The garden bed: counts the skips it was asked for.
class StandInToyGarden : public engine::Component, public IToyGarden {
 public:
  int skipTimerCalls = 0;
  void SkipTimer() override { ++skipTimerCalls; }
};

/// The plant panel of the plant speed-up popup: keeps the garden it was given.
class StandInPlantSkipUI : public engine::Component, public IPlantSkipUI {
 public:
  engine::Component* garden = nullptr;
  void Init(engine::Component* toyGarden) override { garden = toyGarden; }
};

/// A Christmas controller with its panels ("tree" marks the tree's).
class StandInChristmasPanels : public engine::Component, public IChristmasPanels {
 public:
  bool tree = false;
  engine::Ref<engine::GameObject> treePanel, calendarPanel;
  bool IsTreeController() const override { return tree; }
  engine::GameObject* treePopupObject() const override { return treePanel.get(); }
  engine::GameObject* calendarPopupObject() const override { return calendarPanel.get(); }
  void Load(const engine::Values& v) override {
    v.Get("tree", tree);
    v.Get("treePanel", treePanel);
    v.Get("calendarPanel", calendarPanel);
  }
};

inline void RegisterPopupStandIns() {
  engine::ComponentRegistry::Register<StandInPopupGame>("StandInPopupGame");
  engine::ComponentRegistry::Register<StandInMachineCountdown>("StandInMachineCountdown");
  engine::ComponentRegistry::Register<StandInToyGarden>("StandInToyGarden");
  engine::ComponentRegistry::Register<StandInPlantSkipUI>("StandInPlantSkipUI");
  engine::ComponentRegistry::Register<StandInChristmasPanels>("StandInChristmasPanels");
}

}  // namespace house::testing
