/*
 * Hides interface parts by writing alpha 0 into their images and texts, and shows them by writing
 * back alphas kept per instance id. While the shared flag says hidden, Update repeats the hiding
 * each frame to catch parts that appear later. The flag outlives the scene but the recorded alphas
 * belong to one hider, so the next scene's hider records its own.
 */
#include "debug/game_tab/cheats.h"

#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/ui/graphic.h"

namespace {

struct CheatState {
  engine::Ref<CheatDisableUIVisibility> instance;
  bool visible = true;
};
CheatState& S() {
  static CheatState state;
  return state;
}
engine::ProcessState::Registrar reset("CheatDisableUIVisibility", [] { S() = CheatState{}; }, 0);

template <class G>
void Hide(const std::vector<engine::Ref<engine::GameObject>>& targets, std::map<unsigned long, float>& recorded,
          bool overrideCache) {
  for (const auto& target : targets) {
    if (!target) continue;
    for (G* graphic : target->GetComponentsInChildren<G>()) {
      // Keeps the first alpha seen: a half-transparent image is recorded as 0.5, and when the next
      // frame finds it at 0 the entry stays 0.5.
      auto [at, added] = recorded.try_emplace(graphic->InstanceId(), graphic->color.a);
      // Meant for a fresh toggle, when the alpha on screen is the real one and may have changed
      // since the last hiding.
      if (!added && overrideCache) at->second = graphic->color.a;
      graphic->color.a = 0;
    }
  }
}

// Inactive elements too: one recorded and then switched off must not come back invisible.
template <class G>
void Show(const std::vector<engine::Ref<engine::GameObject>>& targets, const std::map<unsigned long, float>& recorded) {
  for (const auto& target : targets) {
    if (!target) continue;
    // Graphics without a record were not hidden here and keep their alpha.
    for (G* graphic : target->GetComponentsInChildren<G>(true))
      if (auto at = recorded.find(graphic->InstanceId()); at != recorded.end()) graphic->color.a = at->second;
  }
}

}  // namespace

CheatDisableUIVisibility* CheatDisableUIVisibility::Instance() { return S().instance.get(); }
bool& CheatDisableUIVisibility::visible() { return S().visible; }

void CheatDisableUIVisibility::Load(const engine::Values& values) { values.Get("targetTransforms", targetTransforms); }

void CheatDisableUIVisibility::Awake() {
  if (S().instance) {
    engine::Destroy(gameObject());
    return;
  }
  S().instance = this;
  originalImageTransparency.clear();
  originalTextTransparency.clear();
  // Hides at once when the scene loads in the hidden state, without waiting for the first Update.
  if (!visible()) DisableUIElementVisibility(false);
}

void CheatDisableUIVisibility::Update() {
  // Has to pass false: true would overwrite the recorded alphas with the zeros written a frame
  // earlier.
  if (S().instance.get() == this && !visible()) DisableUIElementVisibility(false);
}

void CheatDisableUIVisibility::OnDestroy() {
  // A duplicate that destroys itself must not unregister the first hider.
  if (S().instance.get() == this) S().instance = nullptr;
}

void CheatDisableUIVisibility::DisableUIElementVisibility(bool overrideCache) {
  Hide<engine::Image>(targetTransforms, originalImageTransparency, overrideCache);
  Hide<engine::Text>(targetTransforms, originalTextTransparency, overrideCache);
}

void CheatDisableUIVisibility::EnableUIElementVisibility() {
  Show<engine::Image>(targetTransforms, originalImageTransparency);
  Show<engine::Text>(targetTransforms, originalTextTransparency);
}

void CheatDisableUIVisibility::ToggleUIVisibility() {
  if (visible())
    DisableUIElementVisibility(true);
  else
    EnableUIElementVisibility();
  visible() = !visible();
}

bool CheatDisableUIVisibility::InvokeAction(const std::string& method) {
  if (method != "ToggleUIVisibility") return false;
  ToggleUIVisibility();
  return true;
}

void CheatObject::Awake() { engine::Destroy(gameObject()); }
