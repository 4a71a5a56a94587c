#pragma once

#include "engine/skeleton/skeleton_animation.h"

/// An animation bound to the track it plays on.
struct SpineAni {
  engine::AnimationReference refAni;
  int ind = 0;
};
