#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/ui/ui_action.h"
#include "house/neighbours.h"
#include "minigames/merging/display_matching_scheme_list_item.h"
#include "shell/popups/popup_base.h"

/// The popup that lists the merge pairs (`World.machineSchemePopup`), opened by the machine's scheme
/// button.
///
/// The popup's object starts inactive; its first start keeps a state that `Show` already set, so the popup
/// grows in the first time it opens too. Its close button calls "Close".
///
/// Content fields: "items" (the list items' objects) and the base's "defaultState", "smoothTime".
class PopupMatchingScheme : public PopupBase, public IMachineSchemePopup, public engine::IUIActionTarget {
 public:
  std::vector<engine::Ref<DisplayMatchingSchemeListItem>> items;

  /// Every list item's `Init`.
  void Init() override;
  void Start() override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
};
