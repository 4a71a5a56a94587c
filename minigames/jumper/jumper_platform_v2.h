#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object_pool.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"

/// One platform of the Jumper's ring, taken from its pool for a row and given back when the row is reused.
///
/// Kinds are flags of the template: a fake platform fails the pet that lands on it; a collapsing one falls
/// apart while the pet stands on it: with n pieces and a collapse time T, piece k breaks once the pet has
/// stood T × (k + 1) ÷ n seconds (it turns dynamic, is pushed down by `breakImpulse` and turned by
/// `breakTorque`, counter-clockwise for odd k), and when the time is up `onCollapsed` runs and `hasAnimal`
/// clears. Breaking plays the ground-break sound while the pet stands on it.
///
/// Content fields: "isFake", "isCollapsing", "isTrampoline", "isBroken", "collapseTime", "brokenParts" (2D
/// bodies, the pieces), "breakImpulse", "breakTorque", "spriteRend".
class JumperPlatformV2 : public engine::Component {
 public:
  bool isFake = false;
  bool isCollapsing = false;
  bool isTrampoline = false;
  bool isBroken = false;
  bool isCorrectPath = false;
  float collapseTime = 0;
  float collapseTimeStart = 0;
  std::vector<engine::Ref<engine::Rigidbody2D>> brokenParts;
  std::vector<bool> isPartBroken;
  float breakImpulse = 1;
  float breakTorque = 10;
  engine::Ref<engine::SpriteRenderer> spriteRend;
  /// The gift box or coin bag, and the coin, standing on it.
  engine::Ref<engine::GameObject> gift;
  engine::Ref<engine::GameObject> coin;
  bool hasAnimal = false;
  /// True while the platform is out of its pool.
  bool inPool = false;
  engine::ObjectPool<JumperPlatformV2>* pool = nullptr;
  /// Runs once when a collapsing platform's time is up while the pet stands on it.
  std::function<void(JumperPlatformV2&)> onCollapsed;

  /// Back to the state of a fresh platform: the collapse time restored, a coin on it destroyed, every piece
  /// whole, kinematic and at its place; a platform made stable gets its template's kind, picture and
  /// children back (pooled platforms are reused by kind).
  void ResetPlatform();
  /// Back to its pool when it is out of it; else only hidden (never given back twice).
  void ReleaseFromPool();
  /// Makes it a plain stable platform with the stable sprite `stableSprite` (the set-back on a collapsing
  /// path platform); its children are hidden.
  void ChangePlatformToStable(const std::string& stableSprite);
  void BreakPart(int index);
  void Break() { isBroken = true; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;

 private:
  std::vector<engine::Vector3> partPositions_;
  // The template's kind, picture and shown children, as created.
  bool madeFake_ = false, madeCollapsing_ = false, madeTrampoline_ = false, madeBroken_ = false;
  std::string madeSprite_;
  bool madeSpriteShown_ = true;
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> madeChildren_;
};
