#pragma once

#include "engine/game_object.h"

/// A marker component without behaviour; scenes carry it on effect objects.
class AnimationGenerator : public engine::Component {};
