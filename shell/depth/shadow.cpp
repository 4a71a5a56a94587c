/*
 * Places a shadow under its target in LateUpdate, after the frame's Update calls have moved
 * things. Awake must pick the default target before Start moves the shadow to the room's shadow
 * parent, since that target is the original parent.
 */
#include "shell/depth/shadow.h"

#include "engine/content.h"
#include "shell/house_objects.h"
#include "shell/house_services.h"

void Shadow::Awake() {
  if (!target)
    if (auto* parent = transform()->parent()) target = parent->gameObject();
  sprite = GetComponent<engine::SpriteRenderer>();
  // Remembers that there was a sprite at all, so losing it later does not turn this into a shadow
  // that destroys its own object.
  spriteExists = static_cast<bool>(sprite);
}

void Shadow::Start() {
  if (auto* room = HouseServices::Get(HouseServices::room, "Shadow"))
    if (auto* parent = room->shadowParent()) transform()->SetParent(parent, true);
}

void Shadow::LateUpdate() {
  // A target destroyed during this frame counts as gone already, so its shadow never outlives it by a frame.
  engine::GameObject* followed = target.get();
  if (!followed || followed->IsDestroyPending()) {
    if (spriteExists) {
      if (sprite) sprite->SetEnabled(false);
    } else {
      engine::Destroy(gameObject());
    }
    return;
  }
  if (spriteExists && sprite) {
    bool on = followed->activeInHierarchy();
    if (sprite->enabled() != on) sprite->SetEnabled(on);
  }
  engine::Vector3 at = followed->transform()->position();
  transform()->SetPosition({at.x, FloorHeight(at.z, "Shadow") + offset, at.z + 0.01f});
}

void Shadow::Load(const engine::Values& v) {
  v.Get("offset", offset);
  v.Get("target", target);
  v.Get("updatePos", updatePos);
}
