/*
 * Pushes a freshly placed floor coin away from its drop point; worldPos and originX have to be set
 * before Launch, which compares them.
 */
#include "house/coins/coin_reward.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/random.h"

void CoinReward::Load(const engine::Values& v) {
  v.Get("id", id);
  v.Get("rb", rb);
}

void CoinReward::Launch() {
  if (originX == worldPos.x) return;
  // Dropped from x = 4 and placed at 4.6, the coin gets side in [0.5, 1], an impulse of 2.5 to 5
  // to the right.
  float side = originX > worldPos.x ? engine::Random::Range(-1.0f, -0.5f) : engine::Random::Range(0.5f, 1.0f);
  engine::Rigidbody* body = rb.get();
  if (!body) {
    for (engine::Transform* t = transform(); t && !body; t = t->parent()) body = t->gameObject()->GetComponent<engine::Rigidbody>();
  }
  if (!body) {
    engine::Log::Warning("CoinReward::Launch: " + name() + " has no body to push");
    return;
  }
  body->AddForce(engine::Vector3{0, 1, 0} * UP_FORCE_MULTIPLIER + engine::Vector3{side * SIDE_FORCE_MULTIPLIER, 0, 0},
                 engine::ForceMode::Impulse);
}
