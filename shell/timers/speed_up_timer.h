#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

class Timer;

/// An interface display of a countdown: the time left as text and a bar slid sideways under a mask
/// (x = -158 is an empty bar, 0 a full one). Content fields: "timeLeft" (a text), "maskedProgress".
class TimerCanvas : public engine::Component {
 public:
  engine::Ref<engine::Text> timeLeft;
  engine::Ref<engine::GameObject> maskedProgress;

  void Load(const engine::Values& values) override;
};

/// Fills the popup that offers to skip 20 minutes of a countdown: `timer` shows the time left now,
/// `timerSpeedUp` the time left after the skip. Content fields: "timer", "timerSpeedUp".
class SpeedUpTimer : public engine::Component {
 public:
  /// Width of the masked bar.
  static constexpr float BAR_WIDTH = 158;
  /// Seconds that one skip takes off.
  static constexpr double SKIP_SECONDS = 1200;

  engine::Ref<TimerCanvas> timer;
  engine::Ref<TimerCanvas> timerSpeedUp;

  /// Fills both displays for `countdown`, counting its skipped minutes as time already passed.
  void Init(const Timer* countdown);

  /// The popup's time text: [hh:]mm:ss with the seconds rounded up (so 5 min 59.5 s reads 06:00).
  static std::string FormatTimeLeft(double seconds);

  void Load(const engine::Values& values) override;
};
