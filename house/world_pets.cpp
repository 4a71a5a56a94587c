/*
 * Picks where an animal walks next: the toy ball's floor point while its interest timer runs and
 * it is near, otherwise a random point.
 */
#include "engine/random.h"
#include "house/neighbours.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"

engine::Vector2 World::newDestinationForAnimal(const AnimalBehaviour* animal) {
  World* world = Instance();
  if (world && animal) {
    engine::Component* ball = world->ball.get();
    if (auto* toyBall = InterfaceOf<IToyBall>(ball); toyBall && toyBall->interestTimer() > 0) {
      engine::Vector3 b = ball->transform()->position();
      engine::Vector3 p = animal->transform()->position();
      if (engine::Vector3::Distance(b, p) < 4) return {b.x, b.z};
    }
  }
  float left = world ? world->roomWidthLeft() : 20;
  float right = world ? world->roomWidthRight() : 20;
  // With both extents at 20, x falls between -18 and 18.
  float x = engine::Random::Range(2 - left, right - 2);
  float z = engine::Random::Range(0.4f, 3.0f);
  return {x, z};
}
