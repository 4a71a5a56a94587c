/*
 * Each frame decides whether something hovers, raises the events and writes the multiplier, while
 * one coroutine animates `smoothScale` between those frames. `hovering` links the two: the
 * coroutine holds the full size for as long as it is true. `animationTime` and `smoothScale`
 * outlive a stopped coroutine, so a new hover carries on from the current size without a jump.
 */
#include "shell/depth/hover_feedback.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/time.h"
#include "shell/global_variables.h"
#include "shell/house_objects.h"
#include "shell/house_services.h"

namespace {
constexpr float SMOOTH_TIME = 0.02f;
float Spring(float t) { return GlobalVariables::AnimationCurveSpring().Evaluate(t); }
}  // namespace

void HoverFeedback::Awake() {
  if (!scaleByZ) scaleByZ = GetComponent<ScaleByZ>();
  canHover = true;
}

// The resting multiplier is taken once here; later frames multiply from it, so the swell does not
// build up on itself.
void HoverFeedback::Start() { startZScale = scaleByZ ? scaleByZ->scaleMultiplier : 1; }

bool HoverFeedback::IsUnder(const engine::GameObject* dragged) const {
  engine::Vector3 at = dragged->transform()->position();
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll({at.x, at.y}, {0.5f, 0.5f}, 0))
    if (c->gameObject() == gameObject()) return true;
  return false;
}

void HoverFeedback::Update() {
  // An empty finger pointer ends the hover just as a lifted finger does.
  if (hoveringTouch && (!hoverTouch || hoverTouch->touch.phase == engine::TouchPhase::Ended ||
                        hoverTouch->touch.phase == engine::TouchPhase::Canceled)) {
    hovering = false;
    hoveringTouch = false;
  }

  bool active = false;
  IHouseRoom* room = HouseServices::Get(HouseServices::room, "HoverFeedback");
  engine::GameObject* dragged = room && room->isDraggingObject() ? room->draggingObject() : nullptr;
  if (dragged) {
    // A drag overrides a finger hover: the flag is cleared and then set again only if the dragged
    // object is over this one.
    hovering = false;
    if (IsUnder(dragged)) {
      // Only a hover that can happen starts: a taken seat would otherwise start and end one every frame.
      if (!eventTriggeredStart && canHover && canScale) {
        eventTriggeredStart = true;
        eventTriggeredEnd = false;
        OnHoverStart.Invoke();
      }
      hovering = canHover;
      active = hovering;
    }
  } else if (hoveringTouch) {
    active = hovering;
  } else {
    eventTriggeredStart = false;
    hovering = false;
  }

  if (active && canScale) {
    // True through both the growth and the hold, so a lasting hover keeps its coroutine. Once the
    // swell is shrinking, a new hover stops that coroutine and grows again.
    if (!scalingUp) {
      StopCoroutine(routine_);
      routine_ = StartCoroutine(Scale());
    }
  } else {
    eventTriggeredStart = false;
    // Starts out true and is cleared only by a start event, so a finger hover ends without an end
    // event.
    if (!eventTriggeredEnd) {
      eventTriggeredEnd = true;
      OnHoverEnd.Invoke();
    }
  }

  // With a resting value of 1.5 and a full swell of 1 this gives 1.5 x 1.1 = 1.65.
  if (scaleByZ) scaleByZ->scaleMultiplier = startZScale * (1 + 0.1f * smoothScale);
}

engine::Routine HoverFeedback::Scale() {
  scalingUp = true;
  while (animationTime < 1) {
    float dt = static_cast<float>(engine::Time::deltaTime());
    // At 4 per second the time runs from 0 to 1 in 0.25 seconds.
    animationTime = engine::Mathf::Clamp(animationTime + 4 * dt, 0.0f, 1.0f);
    smoothScale = engine::Mathf::SmoothDamp(smoothScale, Spring(animationTime), scaleVelocity, SMOOTH_TIME, dt);
    co_await engine::NextFrame{};
  }
  // A hover that ends early is noticed only here, so the growth runs to its end before the
  // shrinking begins.
  co_await engine::WaitWhile([this] { return hovering; });
  scalingUp = false;
  while (animationTime > 0) {
    float dt = static_cast<float>(engine::Time::deltaTime());
    animationTime -= 4 * dt;
    // The curve is read mirrored: the goal runs from 1 - Spring(0) to 1 - Spring(1), so an
    // overshoot to 1.12 aims at -0.12, a little below the resting size.
    smoothScale = engine::Mathf::SmoothDamp(smoothScale, 1 - Spring(1 - animationTime), scaleVelocity, SMOOTH_TIME, dt);
    co_await engine::NextFrame{};
  }
}

void HoverFeedback::Load(const engine::Values& v) { v.Get("scaleByZ", scaleByZ); }
