/*
 * Derives the room's geometry from a few units and the main camera's position, tilt and view size.
 * `resize` places floor and walls, then passes the side-wall offset to `resizeColliders`, which
 * puts thick boxes around the room. The small helpers accept null objects, so a room with some
 * parts unset still gets the others sized.
 */
#include "house/room/foreground.h"

#include <cmath>
#include <numbers>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics3d/collider.h"
#include "engine/render/renderer.h"

namespace {

void Place(engine::GameObject* go, engine::Vector3 scale, engine::Vector3 position) {
  if (!go) return;
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalPosition(position);
}

void SetTiling(engine::GameObject* go, engine::Vector2 tiling) {
  if (!go) return;
  auto* renderer = go->GetComponent<engine::Renderer>();
  // This changes the shared material, so every renderer using it gets the same repeat.
  if (renderer && renderer->sharedMaterial) renderer->sharedMaterial->mainTextureScale = tiling;
}

void SizeBox(engine::GameObject* go, engine::Vector3 size, engine::Vector3 center) {
  if (!go) return;
  auto* box = go->GetComponent<engine::BoxCollider>();
  if (!box) {
    engine::Log::Warning("Foreground: " + go->name() + " has no box collider");
    return;
  }
  box->SetSize(size);
  box->SetCenter(center);
}

}  // namespace

void Foreground::Load(const engine::Values& v) {
  v.Get("sceneLength", sceneLength);
  v.Get("sceneDepth", sceneDepth);
  v.Get("backWallHeight", backWallHeight);
  v.Get("backWallTiling", backWallTiling);
  v.Get("floorTiling", floorTiling);
  v.Get("sideWallTiling", sideWallTiling);
  v.Get("sideWallAngle", sideWallAngle);
  v.Get("backWall", backWall);
  v.Get("rightBackWall", rightBackWall);
  v.Get("leftBackWall", leftBackWall);
  v.Get("floor", floor);
  v.Get("leftFloorSide", leftFloorSide);
  v.Get("rightFloorSide", rightFloorSide);
  v.Get("bottomCollider", bottomCollider);
  v.Get("backCollider", backCollider);
  v.Get("leftCollider", leftCollider);
  v.Get("rightCollider", rightCollider);
}

void Foreground::resize() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Warning("Foreground::resize: no main camera; the room keeps its sizes");
    return;
  }
  float c = camera->transform()->position().z;
  engine::Vector3 up = camera->up();
  float m = up.Magnitude();
  // The guard avoids dividing by zero; a camera with no tilt towards z also gives u = 0.
  float u = m > 0 ? up.z / m : 0;
  float s = camera->orthographicSize;

  // Both repeats follow from the length alone, 2 × 3 = 6 by default, and replace the loaded
  // values.
  floorTiling = {2 * sceneLength, 1};
  backWallTiling = {2 * sceneLength, 1};

  // Depth where the lower edge of the camera's view lies, measured along its up direction. With c
  // = −10, u = 0 and `sceneDepth` 0.5: a = −10, e = 0.5 + 1 = 1.5 and f = −10 + 7.5 = −2.5. On a
  // mesh 10 units long the floor then runs from −10 to 5, which is from a to the back wall at 10 ×
  // `sceneDepth`.
  float a = c - u * s;
  float e = sceneDepth - a / 10;
  float f = a + 5 * e;

  Place(floor.get(), {1.5f * sceneLength, 1, -e}, {0, 0, f});
  SetTiling(floor.get(), floorTiling);
  Place(leftFloorSide.get(), {sceneLength, 1, -e}, {10 * sceneLength, 0, f});
  Place(rightFloorSide.get(), {sceneLength, 1, -e}, {-10 * sceneLength, 0, f});

  Place(backWall.get(), {1.5f * sceneLength, 1, backWallHeight}, {0, 5 * backWallHeight, 10 * sceneDepth});
  Place(leftBackWall.get(), {sceneLength, 1, backWallHeight}, {-10 * sceneLength, 5 * backWallHeight, 10 * sceneDepth});
  Place(rightBackWall.get(), {sceneLength, 1, backWallHeight}, {10 * sceneLength, 5 * backWallHeight, 10 * sceneDepth});
  for (auto* wall : {backWall.get(), leftBackWall.get(), rightBackWall.get()}) SetTiling(wall, backWallTiling);

  // The angle is converted to radians for `tan`. With the defaults, tan(−10°) × 0.5 × 10 is about
  // −0.88; the negative sign moves the side colliders outwards.
  float o = std::tan(-sideWallAngle * std::numbers::pi_v<float> / 180) * sceneDepth * 10;
  resizeColliders(o);
}

void Foreground::resizeColliders(float o) {
  // With the defaults and o = −0.88 this is 30 + 1.76 + 40 = 71.76; the extra 40 covers the
  // 20-unit thickness of both side boxes.
  float length = 10 * sceneLength - 2 * o + 40;
  // Half the height of 20 equals the offset of −10, so the top face lies at y = 0. The back box
  // likewise has its front face at 10 × `sceneDepth`.
  SizeBox(bottomCollider.get(), {length, 20, 20}, {0, -10, 0});
  SizeBox(backCollider.get(), {length, 60, 20}, {0, 10, 10 * sceneDepth + 10});
  // The extra 10 is half the box's thickness, so its inner face lies at o − 5 × `sceneLength`,
  // about −15.88 by default; the right box mirrors it.
  SizeBox(leftCollider.get(), {20, 60, 60}, {o - 5 * sceneLength - 10, 0, 0});
  SizeBox(rightCollider.get(), {20, 60, 60}, {5 * sceneLength - o + 10, 0, 0});
}
