/*
 * Turns taps into button presses and, at two tap counts, into a change of music. OnTouch counts
 * first, then may switch the clip, and only then decides whether the tap is a press; Update undoes
 * the press once the stored touch has ended.
 */
#include "toys/play_objects/item_speaker.h"

#include "engine/content.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/ui_animated_button.h"

void ItemSpeaker::Load(const engine::Values& v) {
  ItemBehaviour::Load(v);
  onClick = engine::UIAction::ReadList(v, "onClick", "ItemSpeaker.onClick");
  v.Get("btn", btn);
}

void ItemSpeaker::OnTouch(const PipTouchPtr& record) {
  ++touchCount;
  MusicController* music = MusicController::instance();
  // Has to precede the loop check: the special clip turns looping off, so the 10th tap itself
  // already returns there.
  if (music && touchCount == FIRST_SPECIAL_TAP) music->PlayBasketballOther(0);
  if (music && touchCount == SECOND_SPECIAL_TAP) music->PlayBasketballOther(1);
  // A special clip plays with looping off; while it sounds the speaker is no button.
  if (music && music->sourceMusic && !music->sourceMusic->loop()) return;
  if (btn) btn->clicked = true;
  for (const engine::UIAction& action : onClick) action.Invoke("ItemSpeaker.onClick");
  touch = record;
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick, 1, false);
}

void ItemSpeaker::Update() {
  if (!touch || touch->touch.phase != engine::TouchPhase::Ended) return;
  if (btn) btn->clicked = false;
  touch = nullptr;
}
