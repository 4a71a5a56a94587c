/*
 * Runs a box's life on screen: Awake hides it at scale 0, Start bursts stars and switches on one
 * look, and each Update grows and pulses it. A tap only hands the box to the house, which does the
 * giving. Without a house, a tap changes nothing.
 */
#include "house/room/giftbox.h"

#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

void Giftbox::Load(const engine::Values& v) {
  v.Get("scaleSmoothTime", scaleSmoothTime);
  v.Get("scaleByZ", scaleByZ);
}

void Giftbox::Awake() {
  transform()->SetLocalScale({0, 0, 0});
  // Kept as the pulse's base: Update multiplies this value each frame, so the pulse can't
  // compound.
  if (scaleByZ) startZScale = scaleByZ->scaleMultiplier;
}

void Giftbox::Start() {
  if (World* house = World::Instance()) house->SpawnStarBurst(transform()->position());
  int look = 0;
  switch (type) {
    case GiftboxType::Coins: look = 0; break;
    case GiftboxType::ItemLevel: look = engine::Random::Range(1, 3); break;
    case GiftboxType::MatchingMachine: look = 3; break;
    case GiftboxType::ClothesRack: look = 4; break;
    case GiftboxType::ToyCar: look = 5; break;
  }
  engine::Transform* looks = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  // The chosen look is only switched on, so the template must keep its looks inactive.
  if (!looks || look >= looks->childCount()) {
    engine::Log::Warning("Giftbox::Start: " + name() + " has no look " + std::to_string(look));
    return;
  }
  looks->GetChild(look)->gameObject()->SetActive(true);
}

void Giftbox::Update() {
  scale = engine::Mathf::SmoothDamp(scale, 1, scaleVelocity, scaleSmoothTime, static_cast<float>(engine::Time::deltaTime()));
  transform()->SetLocalScale({scale, scale, scale});
  if (scaleByZ) {
    // A pulse between 1 and 1.08 once a second.
    double t = engine::Time::time();
    // At t = 0.75 the sine is 1 and the factor 1.08; at t = 0.25 they are -1 and 1.
    double wave = std::sin((t - 0.5) * 2 * M_PI);
    scaleByZ->scaleMultiplier = startZScale * static_cast<float>(1 + 0.08 * (wave + 1) / 2);
  }
}

void Giftbox::Touched() {
  World* house = World::Instance();
  if (!house) {
    engine::Log::Warning("Giftbox::Touched: no house to open " + name() + " in");
    return;
  }
  house->OpenGift(*this);
}
