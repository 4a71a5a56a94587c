/*
 * Adds floor behaviour to the drag of `FreeToy`: it records the depth on each physics step and
 * restores it on contact with the floor, and moves the grab point between the toy's foot and its
 * middle. `BeginLiftedDrag` and `Release` are a pair that undo each other's shift, so each drag
 * start needs one release. `dragging` decides whether contacts may correct the depth.
 */
#include "toys/play_objects/floor_toy.h"

#include "engine/content.h"
#include "engine/log.h"

void FloorToy::Load(const engine::Values& v) {
  FreeToy::Load(v);
  v.Get("sphereCollider", sphereCollider);
  v.Get("offsetY", offsetY);
  v.Get("offset", offset);
  if (v.Has("pMat")) {
    const nlohmann::json& node = v.Raw()["pMat"];
    if (!node.is_object()) {
      engine::Log::Warning("FloorToy.pMat: a material is {\"friction\": f, \"bounciness\": b}");
    } else {
      auto m = std::make_shared<engine::PhysicsMaterial>();
      // A missing or non-numeric value is skipped, and the new material keeps its default for it.
      if (auto f = node.find("friction"); f != node.end() && f->is_number()) m->SetFriction(f->get<float>());
      if (auto b = node.find("bounciness"); b != node.end() && b->is_number()) m->SetBounciness(b->get<float>());
      pMat = std::move(m);
    }
  }
}

void FloorToy::Awake() {
  FreeToy::Awake();
  if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
  if (myCollider && pMat) myCollider->SetSharedMaterial(pMat);
  // Gives a contact that comes before the first physics step a real depth to restore.
  lastZ = transform()->position().z;
}

void FloorToy::FixedUpdate() {
  lastZ = transform()->position().z;
  FreeToy::FixedUpdate();
}

void FloorToy::PlaceGrabPoint(engine::Vector3 local) {
  if (sphereCollider) sphereCollider->SetCenter(local);
  if (pivotTransform) pivotTransform->transform()->SetLocalPosition(local);
}

void FloorToy::BeginLiftedDrag(const PipTouchPtr& record) {
  BeginDrag(record);
  if (!offset) return;
  PlaceGrabPoint({0, 0, 0});
  // The centre drops to the pivot while the pivot rises by the same length, so an upright toy
  // doesn't jump: pivot 1 with centre 0.5 above becomes pivot 1.5 with centre 0.
  transform()->SetPosition(transform()->position() + transform()->up() * offsetY);
}

void FloorToy::Release() {
  dragging = false;
  if (rb) rb->SetUseGravity(true);
  if (myCollider) myCollider->SetSharedMaterial(pMat);
  if (!offset) return;
  PlaceGrabPoint(transform()->up() * offsetY);
  transform()->SetPosition(transform()->position() - transform()->up() * offsetY);
}

bool FloorToy::HoldDepthOn(const engine::Collision& collision) {
  engine::GameObject* other = Other(collision);
  if (!other || !other->CompareTag("Bottom")) return false;
  if (rb) {
    engine::Vector3 v = rb->velocity();
    rb->SetVelocity({v.x, v.y, 0});
  }
  engine::Vector3 p = transform()->position();
  // The velocity alone isn't enough, as the depth already gained in this step would stay.
  transform()->SetPosition({p.x, p.y, lastZ});
  return true;
}

void FloorToy::OnCollisionEnter(const engine::Collision& collision) {
  if (!dragging) HoldDepthOn(collision);
}

void FloorToy::OnCollisionStay(const engine::Collision& collision) {
  if (!dragging) HoldDepthOn(collision);
}
