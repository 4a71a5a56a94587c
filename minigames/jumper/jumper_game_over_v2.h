#pragma once

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_action.h"

/// A result panel of the Jumper: when it starts it shows the coins collected, the rows climbed and
/// "Best: " with the saved best ("JumperHighscoreV2"), saving a new best; the gift and the turning light show
/// only when a room item was won. Every frame the light turns by `purpleLightSpeed` degrees a second and the
/// panel grows from scale 0 toward 1 (smooth time 0.2). "Back" raises the controller's `goBack`, "Retry" asks
/// for the interstitial at "branch_start_end" and sets the controller's `retry`; both close the panel.
///
/// Content fields: "coinsText", "scoreText", "bestText" (texts), "gift", "purpleLight" (objects),
/// "purpleLightSpeed".
class JumperGameOverV2 : public engine::Component, public engine::IUIActionTarget {
 public:
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> bestText;
  engine::Ref<engine::GameObject> gift;
  engine::Ref<engine::GameObject> purpleLight;
  float purpleLightSpeed = 30;

  void Back();
  void Retry();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  float scaleVelocity_ = 0;
};
