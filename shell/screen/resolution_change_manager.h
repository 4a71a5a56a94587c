#pragma once

#include "engine/event.h"
#include "engine/game_object.h"

/// The scene's screen-size watcher: raises `OnResolutionChange(width, height)` in pixels when it starts and
/// in every frame in which the screen size differs from the last one seen. One per scene (a second one
/// destroys its own object); it is not kept across scene loads.
class ResolutionChangeManager : public engine::Component {
 public:
  engine::Event<int, int> OnResolutionChange;
  engine::Vector2 screenSize;  // the last size seen, (0, 0) at first

  static ResolutionChangeManager* Instance();

  void Awake() override;
  void OnDestroy() override;
  void Start() override { Check(); }
  void Update() override { Check(); }

 private:
  void Check();
};
