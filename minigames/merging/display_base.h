#pragma once

#include "engine/game_object.h"

/// The base of the components that hold the pictures of a small display (a hint bubble's content).
class DisplayBase : public engine::Component {};
