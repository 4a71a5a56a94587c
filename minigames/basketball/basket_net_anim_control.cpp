/*
 * Turns a net bone towards a guide transform each frame and redraws the guide's angle at random
 * whenever the timer fills; Direction overrides the guide only until the next redraw.
 */
#include "minigames/basketball/basket_net_anim_control.h"

#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"

void BasketNetAnimControl::Load(const engine::Values& v) {
  v.Get("fakeTransf", fakeTransf);
  v.Get("rotation", rotation);
}

void BasketNetAnimControl::Start() {
  if (fakeTransf) fakeTransf->transform()->SetLocalEulerAngles({0, 0, rotation});
}

void BasketNetAnimControl::Update() {
  if (!fakeTransf) return;
  float dt = static_cast<float>(engine::Time::deltaTime());
  engine::Transform* bone = transform();
  // Damps the short way round: from 2 to 355 is 7 degrees back.
  float angle = engine::Mathf::SmoothDampAngle(bone->localEulerAngles().z, fakeTransf->transform()->localEulerAngles().z,
                                               smoothAngleVelocity, smoothTime, dt);
  bone->SetLocalEulerAngles({0, 0, angle});
  timer += dt;
  if (timer < smoothTime) return;
  // The upper end 3 is excluded: with rotation 5, a draw of 2 gives -7 and a draw of -2 gives -3.
  finalRotation = -(rotation + static_cast<float>(engine::Random::Range(-2, 3)));
  fakeTransf->transform()->SetLocalEulerAngles({0, 0, finalRotation});
  timer = 0;
}

void BasketNetAnimControl::Direction(engine::Vector3 direction) {
  dir = direction;
  if (fakeTransf) fakeTransf->transform()->SetUp({-3 * direction.x, -3 * direction.y, 0});
}
