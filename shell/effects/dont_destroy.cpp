/*
 * The count includes the object itself, so fewer than two means there is no other.
 */
#include "shell/effects/dont_destroy.h"

void DontDestroy::Awake() {
  if (engine::GameObject::FindGameObjectsWithTag(gameObject()->tag()).size() < 2) {
    engine::DontDestroyOnLoad(gameObject());
  } else {
    engine::DestroyImmediate(gameObject());
  }
}
