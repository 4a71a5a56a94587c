/*
 * Passes a click on to the machine named in the content, which then begins matching.
 */
#include "minigames/merging/button_machine_start.h"

#include "engine/content.h"
#include "minigames/merging/machine.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"

void ButtonMachineStart::Load(const engine::Values& v) { v.Get("machine", machine); }

void ButtonMachineStart::SetClicked() {
  Button::SetClicked();
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick);
  // Without a machine the click sound is still requested, but nothing starts.
  if (machine) machine->BeginMatching();
}
