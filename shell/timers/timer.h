#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/time.h"
#include "shell/input/touch_receivers.h"

/// The world-space countdown widget of eggs, bed seats and the garden: a wall-clock countdown that
/// survives the application being closed. Starting it saves its start time under the caller's key K as
/// invariant-culture text, with K + "CultureInvariant" = 1; reloading it reads the start back. The time
/// left counts down with game time, shows as [hh:]mm:ss over a progress bar, and is recomputed from the
/// wall clock whenever the application regains focus or resumes. `IsDone` reports the end once.
///
/// When it starts the widget makes itself tappable: a 1.25 x 0.8 trigger box and a `Touchable` of kind
/// `Timer` pointing back to it; the box is enabled exactly while the widget is shown. The merging
/// machine's widget (`matchingTimer`) is only shown and hidden by the machine.
///
/// Content fields: "timerText" (a `TextMesh`), "box" (the background sprite object), "progressBar" (the
/// bar's fill object; its parent is the whole bar), "matchingTimer".
class Timer : public engine::Component, public ITimerTouch {
 public:
  engine::Ref<engine::TextMesh> timerText;
  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::GameObject> progressBar;
  bool matchingTimer = false;
  /// When the countdown ends and when it started (local time).
  engine::DateTime targetTime;
  engine::DateTime startTime;
  bool started = false;
  bool showing = false;
  engine::Ref<engine::BoxCollider2D> myCollider;
  /// Seconds left; counts down with game time and goes below 0 at the end.
  float remainingTime = 0;
  /// Seconds from start to target.
  double totalTime = 0;
  bool timerWasResetThisFrame = false;

  /// Minutes skipped so far.
  int skipMinutes() const { return skip_minutes_; }
  /// The save-store key of the running countdown ("" before the first `SetTime`).
  const std::string& cachedSaveDataKey() const { return cached_key_; }

  /// Counts down to now + `seconds`. Callers start a countdown with this and `load` false.
  void SetTime(double seconds, bool load, const std::string& key);
  /// Counts down to `target`. Starting (`load` false) clears the skipped minutes and saves now as the
  /// start under `key`. Loading (`load` true) reads the start back from `key` (skipped minutes are kept;
  /// callers apply theirs afterwards): as invariant text when K + "CultureInvariant" or the global
  /// "EggTimerCultureInvariant" is 1, else as an old save with the culture-tolerant parser (now when it
  /// cannot be read); invariant text that does not parse is read as an old save too.
  void SetTime(const engine::DateTime& target, bool load, const std::string& key);
  /// Takes `n` minutes off the countdown in all (the difference to the minutes skipped so far).
  void SetSkipMinutes(int n);
  /// True once, when the started countdown has run out; it is then no longer started.
  bool IsDone();
  float GetRemainingTime() const { return remainingTime; }
  /// Shows or hides the text, the box and the bar; the touch box follows on the next frame.
  void Show();
  void Hide();
  /// Writes `seconds` as mm:ss into the text.
  void SetText(float seconds);

  bool IsMatchingTimer() const override { return matchingTimer; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;

 private:
  void ShowParts(bool on);
  void RefreshText();
  void Reload();

  int skip_minutes_ = 0;
  std::string cached_key_;
};
