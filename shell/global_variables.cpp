/*
 * Holds two kinds of state with different lifetimes. The tunables live in a static structure and
 * can be read when no component exists; the animal count and the basketball code can also be set.
 * The curve belongs to the component that holds the singleton slot, claimed in `Awake` and
 * released in `OnDestroy`.
 */
#include "shell/global_variables.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/singleton.h"

namespace {

struct Tunables {
  int minigame_continue_price = 20;
  float defaultTimerValue = 172800;  // 48 hours
  float noAdsTimerValue = 0;
  float ChristmasEggTimerValue = 14400;  // 4 hours
  int first_forced_ad_delay = 0;
  int animalCount = 0;
  int basketball_first_interaction_tracking_version_code = 4000010;
};

// The static is built on first use, so a caller that runs during start-up still finds the defaults
// in place.
Tunables& Tune() {
  static Tunables tunables;
  return tunables;
}

// Assigning a fresh `Tunables` restores each field to its initialiser, so a field added there is
// reset without further code.
engine::ProcessState::Registrar reset("GlobalVariables", [] { Tune() = Tunables{}; });

using Slot = engine::Singleton<GlobalVariables>;

}  // namespace

GlobalVariables* GlobalVariables::Instance() { return Slot::Instance(); }

const engine::AnimationCurve& GlobalVariables::AnimationCurveSpring() {
  // Static, because the function returns a reference and a plain local would be gone by then. The
  // other result refers into the live component, so it must not be kept beyond that component's
  // life.
  static const engine::AnimationCurve none;
  GlobalVariables* live = Instance();
  return live ? live->curve : none;
}

int GlobalVariables::minigame_continue_price() { return Tune().minigame_continue_price; }
float GlobalVariables::defaultTimerValue() { return Tune().defaultTimerValue; }
float GlobalVariables::noAdsTimerValue() { return Tune().noAdsTimerValue; }
float GlobalVariables::ChristmasEggTimerValue() { return Tune().ChristmasEggTimerValue; }
int GlobalVariables::first_forced_ad_delay() { return Tune().first_forced_ad_delay; }
int GlobalVariables::animalCount() { return Tune().animalCount; }
void GlobalVariables::SetAnimalCount(int value) { Tune().animalCount = value; }
int GlobalVariables::basketball_first_interaction_tracking_version_code() {
  return Tune().basketball_first_interaction_tracking_version_code;
}
void GlobalVariables::SetBasketball_first_interaction_tracking_version_code(int value) {
  Tune().basketball_first_interaction_tracking_version_code = value;
}

void GlobalVariables::Load(const engine::Values& v) {
  // Without the key the curve stays as it is and nothing is logged; a warning is given only for a
  // value that cannot be read as a curve.
  if (!v.Has("curve")) return;
  if (!engine::AnimationCurve::FromJson(v.Raw()["curve"], curve))
    engine::Log::Warning("Content: GlobalVariables.curve is not a curve: " + v.Raw()["curve"].dump());
}

void GlobalVariables::Awake() { Slot::Claim(this, true); }

void GlobalVariables::OnDestroy() { Slot::Release(this); }
