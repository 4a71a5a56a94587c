/*
 * Waits in a coroutine, so `DestroyAfter` returns at once and the destruction follows later.
 */
#include "shell/effects/destroy_object.h"

void DestroyObject::DestroyAfter(float time) { StartCoroutine(Countdown(time)); }

engine::Routine DestroyObject::Countdown(float time) {
  co_await engine::WaitForSeconds{time};
  engine::DestroyImmediate(gameObject());
}
