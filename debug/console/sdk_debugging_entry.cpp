/*
 * Switch rows and log markers meet through two process-wide lists and are matched by their
 * `filter` number. A row reads its saved state in Init, and each click saves the flipped state and
 * pushes it to the markers with the same number. A marker pulls the state from the rows once, in
 * its own Init, so rows have to be initialised before their markers: a row's Init does not update
 * markers already there.
 */
#include "debug/console/sdk_debugging_entry.h"

#include <algorithm>

#include "debug/console/sdk_debugging_log_entry.h"
#include "engine/content.h"
#include "engine/process_state.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

std::vector<engine::Ref<SDKDebuggingEntry>>& Switches() {
  static std::vector<engine::Ref<SDKDebuggingEntry>> v;
  return v;
}
std::vector<engine::Ref<SDKDebuggingLogEntry>>& Markers() {
  static std::vector<engine::Ref<SDKDebuggingLogEntry>> v;
  return v;
}
engine::ProcessState::Registrar reset("Pipwick::SDKDebuggingEntry", [] {
  Switches().clear();
  Markers().clear();
}, 0);

template <class T>
void Drop(std::vector<engine::Ref<T>>& list, const T* gone) {
  // Empty refs go whatever `gone` is, so a null `gone` only prunes.
  list.erase(std::remove_if(list.begin(), list.end(), [gone](const auto& r) { return !r || r.get() == gone; }),
             list.end());
}

std::string Key(int filter) { return SDKDebug::SwitchKey(static_cast<SDKDebug::ServiceName>(filter)); }

}  // namespace

// Rows of a tab never shown are destroyed without their destroy hook: the registries drop every row that is
// gone whenever they are read.
const std::vector<engine::Ref<SDKDebuggingEntry>>& SDKDebuggingEntry::instances() {
  Drop<SDKDebuggingEntry>(Switches(), nullptr);
  return Switches();
}
const std::vector<engine::Ref<SDKDebuggingLogEntry>>& SDKDebuggingLogEntry::instances() {
  Drop<SDKDebuggingLogEntry>(Markers(), nullptr);
  return Markers();
}

void SDKDebuggingEntry::Load(const engine::Values& v) {
  v.Get("textTitle", textTitle);
  v.Get("textButton", textButton);
  v.Get("btn", btn);
  v.Get("img", img);
}

void SDKDebuggingEntry::Init(int f) {
  Switches().push_back(this);
  filter = f;
  if (textTitle) textTitle->text = SDKDebug::ToString(static_cast<SDKDebug::ServiceName>(filter));
  // A service never saved reads 0 and starts disabled; only exactly 1 means on.
  isEnabled = SavedData::GetInt(Key(filter), 0) == 1;
  ShowState();
  // The callback captures `this`, so OnDestroy resets the subscription.
  if (btn) click_ = btn->onClick.Subscribe([this] { OnClick(); });
}

void SDKDebuggingEntry::ShowState() {
  if (textButton) textButton->text = isEnabled ? "Enabled" : "Disabled";
  if (img) img->color = isEnabled ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void SDKDebuggingEntry::OnClick() {
  isEnabled = !isEnabled;
  SavedData::SetInt(Key(filter), isEnabled ? 1 : 0);
  ShowState();
  // Walks a copy, so a marker registered or dropped during SetActive cannot invalidate the loop.
  for (const auto& marker : std::vector<engine::Ref<SDKDebuggingLogEntry>>(SDKDebuggingLogEntry::instances()))
    if (marker && marker->filter == filter) marker->gameObject()->SetActive(isEnabled);
}

void SDKDebuggingEntry::OnDestroy() {
  click_.Reset();
  Drop(Switches(), this);
}

void SDKDebuggingLogEntry::Init(int f) {
  filter = f;
  bool shown = false;
  // If several rows share the number, the last one created decides.
  for (const auto& s : SDKDebuggingEntry::instances())
    if (s->filter == filter) shown = s->isEnabled;
  gameObject()->SetActive(shown);
  Markers().push_back(this);
}

void SDKDebuggingLogEntry::OnDestroy() { Drop(Markers(), this); }

}  // namespace Pipwick
