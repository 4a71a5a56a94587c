/*
 * Turns a click into opening the world's scheme popup, with the click sound requested whether or
 * not one was found.
 */
#include "minigames/merging/button_machine_scheme.h"

#include "engine/log.h"
#include "house/world.h"
#include "minigames/merging/popup_matching_scheme.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"

void ButtonMachineScheme::SetClicked() {
  Button::SetClicked();
  World* world = World::Instance();
  // A missing world, an unset popup and one of another type all give null and end in the warning.
  auto* popup = world ? dynamic_cast<PopupMatchingScheme*>(world->machineSchemePopup.get()) : nullptr;
  if (popup) {
    popup->Init();
    popup->Show();
  } else {
    engine::Log::Warning("ButtonMachineScheme: the house has no scheme popup");
  }
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick);
}
