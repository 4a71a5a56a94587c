/*
 * Sorts the pet's trigger contacts by tag and passes them to the game controller, which does the
 * failing and collecting.
 */
#include "minigames/jumper/jumper_animal.h"

#include "engine/physics2d/collider2d.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_obstacle.h"

void JumperAnimal::OnTriggerEnter2D(engine::Collider2D* other) {
  JumperControllerV2* game = JumperControllerV2::instance();
  if (!other || !game) return;
  engine::GameObject* object = other->gameObject();
  if (object->tag() == "Obstacle") {
    if (game->state != JumperState::GAMEPLAY) return;  // a won or failed run is not failed again
    JumperObstacle* obstacle = object->GetComponent<JumperObstacle>();
    // The effect is optional: an obstacle without one still fails the run.
    if (obstacle && obstacle->hitEffect) {
      obstacle->hitEffect->transform()->SetPosition(other->transform()->position());
      obstacle->hitEffect->SetActive(true);
    }
    game->Failed(true);
  } else if (object->tag() == "Coin") {
    // Unlike obstacles, coins are passed on in every game state.
    game->CollectCoin(object);
  }
}
