#pragma once

#include "engine/ref.h"
#include "shell/input/button.h"

class Machine;

/// The merging machine's start button: a click plays `ButtonClick` and runs `Machine::BeginMatching`.
///
/// Content fields: "machine".
class ButtonMachineStart : public Button {
 public:
  engine::Ref<Machine> machine;

  void SetClicked() override;
  void Load(const engine::Values& values) override;
};
