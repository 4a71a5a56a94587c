#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "shell/audio/sounds.h"

class AnimalBehaviour;
class ToyBase;
namespace engine {
class AudioSource;
}

// Small steps the ride toys share.
namespace rides {

/// The scaled frame time.
float FrameTime();
/// The effect on the sound player's own source at `volume` (nothing without a sound player).
engine::AudioSource* PlayFlat(Sounds sound, float volume = 1);
/// The effect at `x` on a sound object of its own, after `delay` seconds.
engine::AudioSource* PlayAt(Sounds sound, float x, float volume = 1, float delay = 0);

/// How far a rider's pivot is raised on a toy whose rider stands on a moving surface (the skateboard,
/// the trampoline).
inline constexpr float PIVOT_RAISE = 0.6f;
/// Raises the rider by `PIVOT_RAISE` along `up` and lowers its first child (the picture) by as much in
/// its local space, so that the picture stays where it was while the pivot is raised.
void RaisePivot(AnimalBehaviour* pet, engine::Vector3 up);
/// Undoes `RaisePivot`: the rider back down along `up`, its first child at local zero.
void LowerPivot(AnimalBehaviour* pet, engine::Vector3 up);

/// Moves the rider's object under `parent` (the scene root for null), keeping its world position.
void Reparent(engine::GameObject* pet, engine::Transform* parent);
/// The house's game parent, or null without a house.
engine::Transform* GameParent();

/// The toy's touch area may take touches and swell again (what the jump out's end does for the toy's
/// hover highlight), for the toys whose rides end some other way.
void FreeHover(ToyBase* toy);

}  // namespace rides
