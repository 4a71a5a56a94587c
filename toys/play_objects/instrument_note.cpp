/*
 * Ties a note to one finger at a time. SetTouch stores the touch record and plays once; Update
 * drops the record when its phase reads Ended, which frees the note for the next finger. Poof,
 * sound and pulse are independent, so one that is absent does not hold back the others.
 */
#include "toys/play_objects/instrument_note.h"

#include "engine/content.h"
#include "engine/log.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/lerp_scale.h"

void InstrumentNote::Load(const engine::Values& v) {
  v.Get("clipNote", clipNote);
  v.Get("lerpScale", lerpScale);
  v.Get("myCollider", myCollider);
}

void InstrumentNote::Awake() {
  // A collider set by the content wins; the lookup only fills an empty field.
  if (!myCollider) myCollider = GetComponent<engine::Collider2D>();
}

void InstrumentNote::SetTouch(const PipTouchPtr& record) {
  if (touch) return;
  touch = record;
  Play();
}

void InstrumentNote::Play() {
  World* world = World::Instance();
  if (world && world->poofFX) {
    if (engine::GameObject* poof = engine::Content::Instantiate(world->poofFX, transform()))
      poof->transform()->SetLocalPosition({0, 0, POOF_DEPTH});
  }
  if (auto* sounds = SoundController::instance()) {
    if (clipNote) {
      sounds->PlaySoundCustomPitch(clipNote, 1, 0, transform()->position().x);
    } else {
      engine::Log::Warning("InstrumentNote::Play: " + gameObject()->name() + " has no clip");
    }
  }
  if (lerpScale) lerpScale->StartLerp();
}

void InstrumentNote::Update() {
  if (touch && touch->touch.phase == engine::TouchPhase::Ended) touch = nullptr;
}
