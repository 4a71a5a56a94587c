#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };

/// The full-screen black cover that every scene change goes through. The first one created becomes the
/// `instance` and is kept across scene loads; later copies destroy their own object. The game starts behind
/// an opaque cover (`fade` is 1 at creation).
///
/// A scene calls `FadeIn` when it starts and leaves by `FadeOut` with an action that loads the next scene.
/// A fade runs on game time: a fade out rises by 1 per second (1 s from a clear screen), a fade in falls by
/// 2 per second (0.5 s from an opaque cover). Neither call resets `fade`: a fade continues from wherever the
/// last one left it. When a fade completes the state returns to `None` and its completion action runs once.
/// A new call replaces a running fade and its pending action, which then never runs. The cover's alpha is
/// `fade`, kept within 0..1, and stays as it is while idle.
class SceneTransitionManager : public engine::Component {
 public:
  static constexpr float FADE_OUT_SPEED = 1;
  static constexpr float FADE_IN_SPEED = 2;

  /// The live cover, or null.
  static SceneTransitionManager* instance();

  /// The full-screen black image.
  engine::Ref<engine::Image> imgFade;
  /// The cover's alpha as the fades move it.
  float fade = 1;
  FadeState fadeState = FadeState::None;
  /// The completion actions of the running fades.
  std::function<void()> OnFadeIn;
  std::function<void()> OnFadeOut;

  /// True from a fade's start until its end.
  bool IsFading() const { return is_fading_; }

  /// Clears the cover from where `fade` stands; `action` runs once when it is clear. Hides the global
  /// message if it shows.
  void FadeIn(std::function<void()> action = nullptr);
  /// Darkens the cover from where `fade` stands; `action` runs once when it is black. Hides the global
  /// message if it shows.
  void FadeOut(std::function<void()> action = nullptr);

  /// The alpha the cover shows now (1 without an image).
  float alpha() const;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetCover(float alpha);
  void Finish(std::function<void()>& action, float alpha, const char* line);
  bool is_fading_ = false;
};
