#pragma once

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

/// The change event's listeners get the bar's value (nothing in the game reads it).
using ValueChange = engine::Event<float>;
using ProgressDone = engine::Event<>;

/// A loading bar: a filled image and a percentage text on its own object. Each frame step shows the value
/// (fill amount, and the whole percent truncated followed by "%", or " Done!" above 1) and notes whether it
/// reached 1; on the step after that it raises the done event, once in its life, and drops every listener
/// of both events, so a listener added later never hears from it. Setting `Value` raises nothing.
class ProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Image> m_fillImage;
  engine::Ref<engine::Text> m_fillText;
  float m_value = 0;
  bool m_isDone = false;
  ValueChange OnChangeEvent;
  ProgressDone OnDoneEvent;

  float Value() const { return m_value; }
  void SetValue(float value) { m_value = value; }

  /// Adds a listener; the token removes it again.
  int OnChange(ValueChange::Callback listener) { return OnChangeEvent.Add(std::move(listener)); }
  int OnDone(ProgressDone::Callback listener) { return OnDoneEvent.Add(std::move(listener)); }
  void RemoveOnChange(int token) { OnChangeEvent.Remove(token); }
  void RemoveOnDone(int token) { OnDoneEvent.Remove(token); }

  /// Takes the image and text on its own object and starts at 0, not done. Runs once, on the first call:
  /// from the bar's creation hook or from whoever steps the bar before that hook ran (the bar's object may
  /// be created later, or inactive).
  void Initialize();
  /// One frame step as described above.
  void Step();

  void Awake() override { Initialize(); }
  void Update() override { Step(); }

 private:
  bool initialized_ = false;
  bool done_raised_ = false;
};
