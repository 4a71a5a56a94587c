/*
 * Runs a coin from its endless bobbing to its pick-up, where the bobbing gives way to a fade and a
 * rise that ends in the coin's destruction. The object stays in the scene during that animation,
 * so the picked-up flag has to block further touches.
 */
#include "minigames/football/football_coin.h"

#include "engine/content.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/renderer.h"
#include "minigames/football/football_controller.h"
#include "shell/audio/sound_controller.h"

void FootballCoin::Load(const engine::Values& v) {
  v.Get("coinAmount", coinAmount);
  v.Get("fadeoutTime", fadeoutTime);
  v.Get("idleMoveTime", idleMoveTime);
}

void FootballCoin::Start() {
  engine::Transform* t = transform();
  t->Translate({0, -0.1f, 0});
  // The target is read after the drop: a coin placed at 1 starts at 0.9 and swings up to 1.1.
  idleAnim_ = engine::Tweens::MoveY(t, t->position().y + 0.2f, idleMoveTime)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::PingPong);
}

void FootballCoin::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other && other->gameObject() && other->gameObject()->CompareTag("Ball")) PickUp();
}

void FootballCoin::PickUp() {
  if (pickedUp_) return;
  pickedUp_ = true;
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::CoinPickUp);
  // The bobbing and the rise both drive y, so the first has to end before the second starts.
  idleAnim_.Kill();
  FootballController::AddCoin(coinAmount);
  engine::Transform* t = transform();
  // The tween callbacks hold references and test them, because the coin may be gone before they
  // run.
  engine::Ref<engine::GameObject> self = gameObject();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    engine::Ref<engine::SpriteRenderer> renderer = sprite;
    engine::Tweens::To(
        sprite, [renderer] { return renderer ? renderer->color : engine::Color::white(); },
        [renderer](engine::Color c) {
          if (renderer) renderer->color = c;
        },
        engine::Color{1, 1, 1, 0}, fadeoutTime);
  }
  // Stands outside the sprite check, so a coin without a sprite still rises and is destroyed.
  engine::Tweens::MoveY(t, t->position().y + 0.7f, fadeoutTime).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (self) engine::Destroy(self.get());
  });
}
