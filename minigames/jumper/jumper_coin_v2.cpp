/*
 * Keeps the controller's reposition list in step with the active platform coins and guards each
 * coin against being taken twice. Hiding or showing a coin that is not flying also updates that
 * list, through OnDisable and OnEnable.
 */
#include "minigames/jumper/jumper_coin_v2.h"

#include <cmath>

#include "engine/time.h"
#include "minigames/jumper/jumper_controller_v2.h"

bool JumperCoinV2::TryCollect() {
  if (collected_) return false;
  gameObject()->SetActive(false);
  collected_ = true;
  return true;
}

void JumperCoinV2::ResetCollected() {
  collected_ = false;
  gameObject()->SetActive(true);
}

void JumperCoinV2::OnEnable() {
  if (isFlying) return;
  if (auto* game = JumperControllerV2::instance()) game->AddToReposition(gameObject());
}

void JumperCoinV2::OnDisable() {
  if (isFlying) return;
  if (auto* game = JumperControllerV2::instance()) game->RemoveFromReposition(gameObject());
}

void JumperCoinV2::Update() {
  if (isFlying) return;
  engine::Vector3 s = transform()->localScale();
  // The sine runs from 1 through 0 to -1, so the coin narrows, mirrors and widens, one full turn
  // in about 1.57 seconds.
  s.x = std::sin(4 * static_cast<float>(engine::Time::time()));
  transform()->SetLocalScale(s);
}
