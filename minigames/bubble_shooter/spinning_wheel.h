#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace engine {
class Image;
}

namespace BubbleShooter {

/// One slice of the wheel drawn: the radially filled image and the slice's picture.
///
/// Content fields: "indicatorSprite" (ref to the picture), "wheelImage" (ref to the filled image).
class SpinningWheelPart : public engine::Component {
 public:
  engine::Ref<engine::Image> indicatorSprite;
  engine::Ref<engine::Image> wheelImage;
  float min = 0;
  float max = 0;
  void Load(const engine::Values& values) override;
};

/// A slice of the wheel: its picture, the plant number it gives (1 and up), its drawn part, and its span as
/// fractions of a turn.
struct WheelPart {
  std::string sprite;
  int plantType = 0;
  engine::Ref<SpinningWheelPart> part;
  float minValue = 0;
  float maxValue = 0;
};

/// The reward wheel: each spin turns it to a random end (ten turns more, 3 s, ease out quart) and hands the
/// slice under the arrow to the callback. Every rotation selects a slice: see `SelectedSlice`.
///
/// When it starts, each slice is drawn: its image filled to its end, its picture in the middle of its span,
/// and a separator (when a template is set) at the wheel's centre, turned to 180 − end × 360 degrees.
///
/// Content fields: "wheelParts" ([{"sprite", "plantType", "part": ref, "minValue", "maxValue"}]),
/// "spinningWheel" (ref to the turning object), "lineHolder" (transform), "separator" (template),
/// "spinningSound".
class SpinningWheel : public engine::Component {
 public:
  static constexpr float SPIN_SECONDS = 3.0f;
  static constexpr float EXTRA_TURNS_DEGREES = 3600.0f;
  static constexpr float PICTURE_RADIUS = 1.0f / 3.2f;  // × the wheel's width

  std::vector<WheelPart> wheelParts;
  engine::Ref<engine::GameObject> spinningWheel;
  engine::Transform* lineHolder = nullptr;
  engine::Prefab separator;
  engine::AudioClip spinningSound;

  void StartSpin(std::function<void(const WheelPart&)> onSpinEnd);
  /// The slice under the arrow at the wheel's rotation; null without slices.
  const WheelPart* GetSelectedArrowPart() const;
  /// The wheel's rotation about its axis in degrees.
  float GetWheelPos() const;
  void SetArrowPos(float degrees);
  bool Spinning() const { return spinning_; }

  void Load(const engine::Values& values) override;
  void Start() override;

 private:
  engine::Transform* Wheel() const;
  bool spinning_ = false;
};

/// The wheel popup: each time it shows it waits 1 s and spins; the slice won goes to the game manager.
///
/// Content fields: "wheel" (ref).
class BoosterRewardUI : public engine::Component {
 public:
  static constexpr float WAIT_SECONDS = 1.0f;
  engine::Ref<SpinningWheel> wheel;
  void StartAnimation();
  void Load(const engine::Values& values) override;
  void OnEnable() override;
};

}  // namespace BubbleShooter
