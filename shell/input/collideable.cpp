/*
 * Reads the scenery's collider and its toy and bed references from content.
 */
#include "shell/input/collideable.h"

#include "engine/content.h"
#include "shell/input/touchable.h"

void Collideable::Load(const engine::Values& v) {
  v.Get("myCollider", myCollider);
  LoadReceiver(v, "toy", toy);
  LoadReceiver(v, "bed", bed);
}
