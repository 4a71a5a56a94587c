/*
 * Builds the reward wheel, spins it and passes on the slice it stops at. Enabling BoosterRewardUI
 * starts a short wait and then StartSpin, which picks the end angle before the wheel moves. When
 * the tween completes, the selected part is read back from the wheel's rotation and its plant
 * number goes to GameManager::OpenWinPopUp. The part limits are fractions of a turn, shared by the
 * drawing in Start and the selection.
 */
#include "minigames/bubble_shooter/spinning_wheel.h"

#include <cmath>

#include "engine/content.h"
#include "engine/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/bubble_shooter/play_rules.h"
#include "shell/audio/sound_controller.h"

namespace BubbleShooter {

namespace {
// Order and size are kept, so an index from SelectedSlice is also valid in `wheelParts`.
std::vector<WheelSlice> Slices(const std::vector<WheelPart>& parts) {
  std::vector<WheelSlice> slices;
  for (const WheelPart& p : parts) slices.push_back({p.minValue, p.maxValue});
  return slices;
}
}  // namespace

void SpinningWheelPart::Load(const engine::Values& v) {
  v.Get("indicatorSprite", indicatorSprite);
  v.Get("wheelImage", wheelImage);
}

void SpinningWheel::Load(const engine::Values& v) {
  // The existing parts are replaced only when the content supplies a list; entries that are not
  // objects are skipped.
  if (v.Has("wheelParts") && v.Raw()["wheelParts"].is_array()) {
    wheelParts.clear();
    for (const auto& node : v.Raw()["wheelParts"]) {
      if (!node.is_object()) continue;
      engine::Values p = v.Child(node);
      WheelPart part;
      p.Get("sprite", part.sprite);
      p.Get("plantType", part.plantType);
      p.Get("part", part.part);
      p.Get("minValue", part.minValue);
      p.Get("maxValue", part.maxValue);
      wheelParts.push_back(part);
    }
  }
  v.Get("spinningWheel", spinningWheel);
  v.Get("lineHolder", lineHolder);
  v.Get("separator", separator);
  v.Get("spinningSound", spinningSound);
}

engine::Transform* SpinningWheel::Wheel() const { return spinningWheel ? spinningWheel->transform() : transform(); }

void SpinningWheel::Start() {
  const float width = engine::RectTransform::FrameOf(Wheel()->gameObject()).local.width;
  for (WheelPart& p : wheelParts) {
    if (separator) {
      // The line is turned to the end of its slice: a slice ending at 0.25 puts it at 90 degrees.
      if (auto* line = engine::Content::Instantiate(separator, lineHolder ? lineHolder : Wheel()))
        line->transform()->SetLocalEulerAngles({0, 0, 180 - p.maxValue * 360});
    }
    if (!p.part) continue;
    p.part->min = p.minValue;
    p.part->max = p.maxValue;
    // The fill is the slice's end and not its width, so a slice from 0.25 to 0.5 is filled to 0.5.
    if (p.part->wheelImage) p.part->wheelImage->SetFillAmount(p.maxValue);
    if (p.part->indicatorSprite) {
      p.part->indicatorSprite->sprite = p.sprite;
      // This equals -90 minus the angle of the slice's middle, which goes clockwise from the
      // bottom. For 0.25 to 0.5 it is 45 - 90 - 180 = -225, the upper left.
      const float degrees = (p.maxValue - p.minValue) * 360 / 2 - 90 - p.maxValue * 360;
      const float radians = degrees * 3.14159265f / 180;
      const float r = width * PICTURE_RADIUS;
      p.part->indicatorSprite->transform()->SetLocalPosition({r * std::cos(radians), r * std::sin(radians), 0});
    }
  }
}

float SpinningWheel::GetWheelPos() const { return Wheel()->localEulerAngles().z; }

void SpinningWheel::SetArrowPos(float degrees) { Wheel()->SetLocalEulerAngles({0, 0, degrees}); }

// The pointer refers into `wheelParts`, so it must not be kept across a reload of the list. It is
// null only when there are no parts.
const WheelPart* SpinningWheel::GetSelectedArrowPart() const {
  const int at = SelectedSlice(Slices(wheelParts), GetWheelPos());
  return at < 0 ? nullptr : &wheelParts[static_cast<size_t>(at)];
}

void SpinningWheel::StartSpin(std::function<void(const WheelPart&)> onSpinEnd) {
  const float r = SpinEndAngle(Slices(wheelParts), engine::Random::Range(0.0f, 360.0f));
  // The wheel goes back to 0 first because the tween below counts from 0 and not from where the
  // last spin stopped.
  SetArrowPos(0);
  spinning_ = true;
  if (spinningSound) {
    if (auto* sounds = SoundController::instance()) sounds->PlaySound(spinningSound);
  }
  // The extra degrees must be whole turns, or the wheel would stop on a different slice than `r`
  // gives. A draw of 92 on quarter slices becomes 117 and still ends at 117 within the turn.
  engine::Tweens::Value(Wheel()->gameObject(), 0.0f, r + EXTRA_TURNS_DEGREES, SPIN_SECONDS,
                        [this](float degrees) { SetArrowPos(degrees); })
      .SetEase(engine::Ease::OutQuart)
      .OnComplete([this, onSpinEnd] {
        // Cleared before the callback, so the callback already finds the wheel at rest. The
        // callback is captured by value because it runs long after StartSpin has returned.
        spinning_ = false;
        if (const WheelPart* part = GetSelectedArrowPart(); part && onSpinEnd) onSpinEnd(*part);
      });
}

void BoosterRewardUI::Load(const engine::Values& v) { v.Get("wheel", wheel); }

// Each enabling leads to a spin of its own, and with it to another seed pack.
void BoosterRewardUI::OnEnable() { StartAnimation(); }

void BoosterRewardUI::StartAnimation() {
  Invoke("Spin", [this] {
    if (!wheel) return;
    wheel->StartSpin([](const WheelPart& part) {
      // The manager is looked up when the spin ends, so if there is none by then no reward is
      // given.
      if (auto* game = GameManager::Instance()) game->OpenWinPopUp(part.plantType);
    });
  }, WAIT_SECONDS);
}

}  // namespace BubbleShooter
