/*
 * Opens, hides and destroys the hub's popups. The blocker and the loading popup each keep one
 * current instance in a shared slot, which is switched on and off and made again only when the
 * slot is empty. Warning headers are not tracked: each is created, slides in, waits, slides out
 * and destroys itself through a chain of tween callbacks.
 */
#include "accounts_hub/ui/hub_popups.h"

#include "accounts_hub/ui/safe_area_helper.h"
#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

struct Currents {
  engine::Ref<BlockerPopup> blocker;
  engine::Ref<LoadingPopup> loading;
};
Currents& State() {
  // Built on first use, so it exists no matter which static initialiser or caller asks first.
  static Currents c;
  return c;
}
// The registered callback empties both slots in one assignment.
engine::ProcessState::Registrar reset("BlockerPopup, LoadingPopup", [] { State() = Currents{}; });

// The popup's component on a new object made from `name`; null (with the content's log line) when the
// template is missing.
template <class T>
T* Make(const char* name) {
  auto prefab = engine::Prefab::Load(name);
  if (!prefab) return nullptr;
  auto* go = engine::Content::Instantiate(prefab);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

// BlockerPopup.

BlockerPopup* BlockerPopup::Current() { return State().blocker.get(); }

void BlockerPopup::Open() {
  if (auto* current = Current()) {
    current->gameObject()->SetActive(true);
    return;
  }
  // With the template missing the slot stays null, so the next call tries again.
  State().blocker = Make<BlockerPopup>(TEMPLATE);
}

void BlockerPopup::Disable() {
  if (auto* current = Current()) current->gameObject()->SetActive(false);
}

bool BlockerPopup::IsOpened() { return Current() && Current()->gameObject()->activeSelf(); }

// Hides without destroying, which lets `Open` reuse the object.
void BlockerPopup::Close() { gameObject()->SetActive(false); }

void BlockerPopup::OnDestroy() {
  // Only the registered popup clears the slot; another instance going away leaves it alone.
  if (State().blocker.get() == this) State().blocker = nullptr;
}

// LoadingPopup.

LoadingPopup* LoadingPopup::Current() { return State().loading.get(); }

void LoadingPopup::Open() {
  if (auto* current = Current()) {
    current->gameObject()->SetActive(true);
    return;
  }
  State().loading = Make<LoadingPopup>(TEMPLATE);
}

void LoadingPopup::OnEnable() {
  SubscriptionPopup::OnEnable();
  // Starts the indicator on each showing. It acts only if its own object is switched off, which
  // both ways of hiding the popup see to.
  if (loadingIndicatorController) loadingIndicatorController->Enable();
}

void LoadingPopup::Disable() {
  auto* current = Current();
  if (!current) return;
  auto* indicator = current->loadingIndicatorController.get();
  if (!indicator) {
    current->gameObject()->SetActive(false);
    return;
  }
  if (indicator->IsDisabling()) return;
  engine::Ref<LoadingPopup> popup(current);
  // The popup stays on until the indicator has faded, since switching it off at once would cut the
  // fade short.
  indicator->Disable([popup] {
    if (popup) popup->gameObject()->SetActive(false);
  });
}

void LoadingPopup::InstantDisable() {
  auto* current = Current();
  if (!current) return;
  // The indicator is switched off as well, because its `Enable` returns early on an object that is
  // still on and the next showing would start no animation.
  if (current->loadingIndicatorController) current->loadingIndicatorController->InstantDisable();
  current->gameObject()->SetActive(false);
}

bool LoadingPopup::IsOpened() { return Current() && Current()->gameObject()->activeSelf(); }

void LoadingPopup::OnDestroy() {
  if (State().loading.get() == this) State().loading = nullptr;
}

void LoadingPopup::Load(const engine::Values& v) {
  SubscriptionPopup::Load(v);
  v.Get("loadingIndicatorController", loadingIndicatorController);
}

// WarningHeaderPopup.

WarningHeaderPopup* WarningHeaderPopup::Open(const std::string& message) {
  auto* header = Make<WarningHeaderPopup>(TEMPLATE);
  if (!header) return nullptr;
  if (header->text) header->text->text = message;
  header->Show();
  return header;
}

void WarningHeaderPopup::Show() {
  if (!holder) return;
  engine::Ref<WarningHeaderPopup> self(this);
  // Rests below the cut-out: a notch height of 44 gives y = -44. On arrival `Close` takes over and
  // does the waiting itself, so no separate timer is needed.
  engine::UITweens::AnchoredPositionY(holder.get(), -SafeAreaHelper::GetTopNotchHeight(), SLIDE_TIME)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self] {
        if (self) self->Close();
      });
}

void WarningHeaderPopup::Close() {
  if (!holder) {
    engine::Destroy(gameObject());
    return;
  }
  // Stops a slide still running, so that it doesn't compete with the way out for the same
  // position.
  engine::Tweens::Cancel(holder->gameObject());
  engine::Ref<engine::GameObject> popup(gameObject());
  // The header's full height on top of the notch: a notch of 44 and a height of 100 give y = 144.
  float up = SafeAreaHelper::GetTopNotchHeight() + holder->rect().height;
  engine::UITweens::AnchoredPositionY(holder.get(), up, SLIDE_TIME)
      .SetDelay(closeAfter)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([popup] {
        if (popup) engine::Destroy(popup.get());
      });
}

void WarningHeaderPopup::Load(const engine::Values& v) {
  SubscriptionPopup::Load(v);
  v.Get("text", text);
  v.Get("closeAfter", closeAfter);
}

}  // namespace Pipwick::SubscriptionUI
