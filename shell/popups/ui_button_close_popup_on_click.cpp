/*
 * Hides the linked popup through its virtual Hide and plays the exit sound; if either is missing,
 * the other still happens.
 */
#include "shell/popups/ui_button_close_popup_on_click.h"

#include "engine/content.h"
#include "shell/audio/sound_controller.h"
#include "shell/popups/popup_base.h"

void UIButtonClosePopupOnClick::Load(const engine::Values& v) { v.Get("popup", popup); }

void UIButtonClosePopupOnClick::Close() {
  if (popup) popup->Hide();
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonExit);
}
