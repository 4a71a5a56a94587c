/*
 * Stays silent if the object has no canvas group, if the group is interactable, or if no sound
 * controller exists.
 */
#include "shell/effects/ui_click_disabled.h"

#include "engine/ui/canvas.h"
#include "shell/audio/sound_controller.h"

void UIClickDisabled::OnPointerClick(engine::PointerEventData&) {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group || group->interactable) return;
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::NotEnough);
}
