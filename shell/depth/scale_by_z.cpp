/*
 * Turns an object's world z into a uniform local scale, once in Awake and again in every Update,
 * while Start spreads flagged objects along their depth by a counter that all instances share.
 */
#include "shell/depth/scale_by_z.h"

#include "engine/content.h"
#include "engine/process_state.h"

int ScaleByZ::offs = 0;

namespace {
engine::ProcessState::Registrar reset("ScaleByZ", [] { ScaleByZ::offs = 0; });
}  // namespace

void ScaleByZ::Scale() {
  float s = scaleMultiplier * ScaleAtZ(transform()->position().z);
  transform()->SetLocalScale({s, s, s});
}

void ScaleByZ::Awake() {
  // Solves the scale formula for the multiplier, replacing the loaded one: scale 1.5 at z = 4
  // gives 1.5 / 0.8 = 1.875.
  if (initializeScaleMultAsCurrent) scaleMultiplier = transform()->localScale().x / ScaleAtZ(transform()->position().z);
  Scale();
}

void ScaleByZ::Start() {
  if (!incrementOffset) return;
  // Forward along the object's own depth axis, so that equal depths never draw in an arbitrary order.
  transform()->Translate(transform()->rotation() * engine::Vector3(0, 0, static_cast<float>(offs) * 0.0001f));
  ++offs;
}

void ScaleByZ::Update() { Scale(); }

void ScaleByZ::Load(const engine::Values& v) {
  v.Get("scaleMultiplier", scaleMultiplier);
  v.Get("incrementOffset", incrementOffset);
  v.Get("initializeScaleMultAsCurrent", initializeScaleMultAsCurrent);
}
