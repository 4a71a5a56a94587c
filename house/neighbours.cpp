#include "house/neighbours.h"

#include "engine/game_object.h"

IChristmasContentController* ChristmasTreeInstance() {
  for (auto* c : engine::FindObjectsOfType<IChristmasContentController>())
    if (c->IsTree()) return c;
  return nullptr;
}

IMinigameCoinScene* MinigameCoinSceneInstance() { return engine::FindObjectOfType<IMinigameCoinScene>(); }
