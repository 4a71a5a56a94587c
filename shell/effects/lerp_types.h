#pragma once

/// States of `LerpScale` and `LerpColor` (the colour lerp uses `Neutral`, `Lerp` and `Delay`).
enum class LerpState { Neutral = 0, Lerp = 1, Delay = 2, RandomScale = 3, CustomScale = 4, ScaleToCurve = 5, LoopToCurve = 6 };

/// States of `LerpPosition`.
enum class LerpPositionState { Delay = 0, Random = 1, Fixed = 2 };

/// The curves of the curve holder, by index.
enum class AnimationCurves { Spring = 0, BoomBox = 1, CustomSpring = 2 };
