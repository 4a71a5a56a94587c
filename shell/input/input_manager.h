#pragma once

#include <vector>

#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"
#include "shell/input/camera_movement.h"
#include "shell/input/pip_touch.h"

enum class GameType { MainMap = 0, Basketball = 1, HatDecoration = 2, BubbleShooter = 3 };

/// The scene's touch dispatcher. Every frame it makes a record for each finger that landed and hands it
/// to one receiver: the interface element under it (which keeps it from the scene), else the topmost
/// scene object under it, else the house camera's pan; then it refreshes every live record from its
/// finger. A lifted finger's record stays one frame, inactive, then leaves the list.
///
/// While the house blocks touches (a popup, the games list, the shop or the merging recipe is open) it
/// stops the camera pan and drops every record, first marking each ended, so that whatever held it lets
/// go. A record whose finger is cancelled or no longer reported is retired the same way.
class InputManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvas;
  GameType gameType = GameType::MainMap;
  engine::Ref<engine::Camera> gameCamera;
  engine::Ref<CameraMovement> camMov;
  std::vector<PipTouchPtr> touches;

  /// The scene's dispatcher once it has started, else nullptr.
  static InputManager* instance();

  void ManageTouches();

  void Start() override;
  void Update() override { ManageTouches(); }
  void OnDestroy() override;
  /// Runs before ordinary components, so receivers read records refreshed this frame.
  int ExecutionOrder() const override { return -100; }
  void Load(const engine::Values& values) override;

 private:
  PipTouchPtr MakeRecord(const engine::Touch& t);
  static void Retire(PipTouch& record);
  engine::Ref<engine::GraphicRaycaster> raycaster_;
  engine::Ref<engine::EventSystem> eventSystem_;
};
