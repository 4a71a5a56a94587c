#pragma once

#include <memory>

namespace Pipwick {

/// What the promo panel reads of the games hub's data: whether the data has been loaded and whether it
/// switches the promo panel on. The hub's data service implements it and installs itself; until then
/// (and after a process reset) the data reads as not loaded.
class IPromoPanelSwitch {
 public:
  virtual ~IPromoPanelSwitch() = default;
  virtual bool isLoaded() const = 0;
  virtual bool showPromoPanel() const = 0;

  static void Install(std::shared_ptr<IPromoPanelSwitch> source);
  /// The installed source, or null.
  static IPromoPanelSwitch* Get();
  /// Loaded and switched on.
  static bool PanelOn();
};

}  // namespace Pipwick
