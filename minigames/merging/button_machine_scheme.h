#pragma once

#include "shell/input/button.h"

/// The merging machine's scheme button: a click initialises and shows the house's scheme popup
/// (`World.machineSchemePopup`), then plays `ButtonClick`.
class ButtonMachineScheme : public Button {
 public:
  void SetClicked() override;
};
