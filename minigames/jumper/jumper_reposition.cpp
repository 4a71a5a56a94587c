/*
 * Keeps the controller's list of objects that move with the level shift, holding each object at
 * most once.
 */
#include <algorithm>

#include "minigames/jumper/jumper_controller_v2.h"

void JumperControllerV2::AddToReposition(engine::GameObject* object) {
  if (!object) return;
  auto& list = transformsToReposition;
  // Empty refs are swept out on every add, so they cannot pile up over a run.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& ref) { return !ref; }), list.end());
  if (std::find(list.begin(), list.end(), object) == list.end()) list.emplace_back(object);
}

void JumperControllerV2::RemoveFromReposition(engine::GameObject* object) {
  auto& list = transformsToReposition;
  list.erase(std::remove_if(list.begin(), list.end(), [object](const auto& ref) { return !ref || ref == object; }),
             list.end());
}
