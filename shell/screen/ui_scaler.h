#pragma once

#include "engine/canvas_scaler.h"
#include "engine/game_object.h"

/// Fits the interface canvas to the screen's shape: on screens up to 3:2 (aspect at most 1.5) the canvas
/// matches the screen width, on wider ones its height. Applied when created and on every resolution
/// change of the scene's `ResolutionChangeManager`.
class UIScaler : public engine::Component {
 public:
  engine::Ref<engine::CanvasScaler> scaler;  // this object's scaler when unset

  /// The match value for a camera of this aspect (width / height).
  static float MatchFor(float aspect) { return aspect <= 1.5f ? 0.0f : 1.0f; }
  void Apply();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();
  int token_ = 0;
  bool listening_ = false;
};
