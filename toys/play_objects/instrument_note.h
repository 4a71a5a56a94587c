#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"

class LerpScale;

/// One bar of the xylophone (or one drum): it sounds once when a finger enters it and stays held by that
/// finger until the finger lifts or leaves it; while held it does not sound again, for that finger or for
/// another.
///
/// Content fields: "clipNote", "lerpScale", "myCollider" (its 2D collider).
class InstrumentNote : public engine::Component {
 public:
  /// Where the poof appears, in the note's local space.
  static constexpr float POOF_DEPTH = -0.5f;

  engine::AudioClip clipNote;
  engine::Ref<LerpScale> lerpScale;
  engine::Ref<engine::Collider2D> myCollider;
  /// The finger holding the note, or none.
  PipTouchPtr touch;

  /// Takes `record` and plays, when the note is free; nothing while a finger holds it.
  void SetTouch(const PipTouchPtr& record);
  /// The poof under the note, its clip at pitch 1 at the note's x, its pulse.
  void Play();
  void ClearTouch() { touch = nullptr; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  /// A holding finger that lifted lets go.
  void Update() override;
};
