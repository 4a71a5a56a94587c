#pragma once

#include <vector>

#include "engine/game_object.h"

namespace engine {

/// The active, enabled handlers of type `H` that hear a contact of `collider` (2D or 3D): those on the
/// collider's own object, then those on the object of its attached rigid body when that is another object.
template <class H, class C>
std::vector<H*> ContactHandlersOf(C* collider) {
  std::vector<H*> out;
  auto add = [&](GameObject* go) {
    if (!go) return;
    for (auto* h : go->GetComponents<H>())
      if (auto* comp = dynamic_cast<Component*>(h); comp && comp->isActiveAndEnabled()) out.push_back(h);
  };
  add(collider->gameObject());
  if (auto* rb = collider->attachedRigidbody(); rb && rb->gameObject() != collider->gameObject())
    add(rb->gameObject());
  return out;
}

}  // namespace engine
