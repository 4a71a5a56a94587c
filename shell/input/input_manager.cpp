/*
 * Turns raw fingers into shared records and routes them. A landing finger is tested against the
 * interface, then the scene, then the camera pan; a second pass copies the current finger state
 * into the records, so a receiver that keeps its pointer sees the changes. Starting makes a
 * component the current dispatcher, and its destruction or a process reset clears that. While the
 * house blocks touches on the main map, both passes are skipped.
 */
#include "shell/input/input_manager.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/process_state.h"
#include "shell/house_services.h"
#include "shell/input/collideable.h"
#include "shell/input/touch_receivers.h"
#include "shell/input/touchable.h"

using engine::Touch;
using engine::TouchPhase;

namespace {
engine::Ref<InputManager>& Instance() {
  static engine::Ref<InputManager> instance;
  return instance;
}
engine::ProcessState::Registrar reset("InputManager", [] { Instance() = nullptr; });
}  // namespace

InputManager* InputManager::instance() { return Instance().get(); }

void InputManager::Start() {
  Instance() = this;
  touches.clear();
  if (canvas) raycaster_ = canvas->GetComponent<engine::GraphicRaycaster>();
  eventSystem_ = engine::EventSystem::current();
  if (auto* main = engine::Camera::main()) camMov = main->GetComponent<CameraMovement>();
  if (!gameCamera) {
    gameCamera = engine::Camera::main();
    engine::Log::Warning("InputManager: no game camera set, using the main camera");
  }
}

void InputManager::OnDestroy() {
  // A newer dispatcher may have taken over in its `Start`; destroying the older one must not
  // unregister it.
  if (Instance().get() == this) Instance() = nullptr;
}

PipTouchPtr InputManager::MakeRecord(const Touch& t) { return std::make_shared<PipTouch>(t, gameCamera.get()); }

// Holders see an ordinary end through the phase, while `canceled` lets them tell it from a real
// lift, as `Button` does when it drops the click.
void InputManager::Retire(PipTouch& record) {
  record.touch.phase = TouchPhase::Ended;
  record.canceled = true;
}

void InputManager::ManageTouches() {
  if (gameType == GameType::MainMap) {
    auto* house = HouseServices::Get(HouseServices::house, "InputManager::ManageTouches");
    if (house && house->IsTouchBlocked()) {
      if (camMov) camMov->dragging = false;
      // Holders share these records, so they must be marked before the list is cleared, as no
      // later pass will reach them.
      for (auto& r : touches) {
        Retire(*r);
        r->active = false;
      }
      touches.clear();
      return;
    }
  }

  const auto& fingers = engine::Input::touches();
  for (const Touch& t : fingers) {
    if (t.phase != TouchPhase::Began) continue;
    if (gameType == GameType::HatDecoration)
      if (auto* hats = HouseServices::Get(HouseServices::hatDecoration, "InputManager::ManageTouches"))
        hats->TryActivateScroll();

    // The interface first: a hit never reaches the scene or the camera.
    if (raycaster_) {
      std::vector<engine::RaycastResult> hits;
      raycaster_->Raycast(t.position, hits);
      if (!hits.empty()) {
        auto record = MakeRecord(t);
        // Only the front hit is asked for a receiver; without one the finger is swallowed and gets
        // no record.
        if (auto* touchable = hits.front().gameObject->GetComponent<Touchable>()) {
          touchable->Touch(record);
          touches.push_back(record);
        }
        continue;
      }
    }

    // Scene objects next.
    engine::Vector3 w = gameCamera ? gameCamera->ScreenToWorldPoint({t.position.x, t.position.y, 0})
                                   : engine::Vector3{t.position.x, t.position.y, 0};
    engine::Vector2 point{w.x, w.y};
    if (engine::Collider2D* hit = engine::Physics2D::OverlapPoint(point)) {
      auto record = MakeRecord(t);
      if (hit->GetComponent<Collideable>()) {
        if (camMov) camMov->BeginDragging(record);
        // The topmost collider may only mark the scenery, with the receiver on another collider
        // under the same point; the first one found takes the finger.
        for (auto* c : engine::Physics2D::OverlapPointAll(point))
          if (auto* touchable = c->GetComponent<Touchable>()) {
            touchable->Touch(record);
            break;
          }
        touches.push_back(record);
      } else if (auto* touchable = hit->GetComponent<Touchable>()) {
        touchable->Touch(record);
        touches.push_back(record);
      }
      // A collider ends the search even when it has neither component, so such an object blocks
      // the pan as well.
      continue;
    }

    // Nothing hit: the camera pans.
    if (camMov) {
      auto record = MakeRecord(t);
      camMov->BeginDragging(record);
      touches.push_back(record);
    }
  }

  // Update pass.
  for (size_t i = 0; i < touches.size();) {
    PipTouchPtr record = touches[i];
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Touch& t) { return t.fingerId == record->touch.fingerId; });
    if (it != fingers.end() && it->phase != TouchPhase::Canceled) {
      record->touch = *it;
      record->updatePos();
    } else if (record->active && !record->canceled) {
      // The finger is gone without a lift.
      if (it != fingers.end()) record->touch = *it;
      record->updatePos();
      Retire(*record);
    }
    // Inactive records have already shown their end for a frame: a lift in frame 10 clears the
    // flag below, and frame 11 removes the record here without marking it canceled.
    if (!record->active) {
      touches.erase(touches.begin() + static_cast<long>(i));
      continue;
    }
    if (record->touch.phase == TouchPhase::Ended) record->active = false;
    ++i;
  }
}

void InputManager::Load(const engine::Values& v) {
  v.Get("canvas", canvas);
  v.GetEnum("gameType", gameType,
            {{"MainMap", GameType::MainMap}, {"Basketball", GameType::Basketball}, {"HatDecoration", GameType::HatDecoration},
             {"BubbleShooter", GameType::BubbleShooter}});
  v.Get("gameCamera", gameCamera);
}
