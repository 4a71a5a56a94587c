/*
 * Keeps one tab as the shared instance and gives it a row per service registration, with Init
 * covering both the past ones and, through a subscription that OnDestroy ends, the later ones.
 */
#include "debug/console/content_sdk_debugging.h"

#include "debug/console/sdk_debugging_entry.h"
#include "engine/process_state.h"

namespace Pipwick {
namespace {

engine::Ref<ContentSDKDebugging>& Instance() {
  static engine::Ref<ContentSDKDebugging> instance;
  return instance;
}
engine::ProcessState::Registrar reset("Pipwick::ContentSDKDebugging", [] { Instance() = nullptr; }, 0);

}  // namespace

ContentSDKDebugging* ContentSDKDebugging::instance() { return Instance().get(); }

void ContentSDKDebugging::Load(const engine::Values& v) {
  v.Get("rowTemplate", rowTemplate);
  v.Get("tList", tList);
  v.Get("scroll_rect", scroll_rect);
}

void ContentSDKDebugging::Init() {
  if (Instance() && Instance().get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  // A repeated Init stops here, or it would add the rows a second time.
  if (Instance().get() == this) return;
  Instance() = this;
  activated_ = SDKDebug::serviceActivated().Subscribe([this](SDKDebug::ServiceName s) { InitDebugEntry(s); });
  // Walks its own vector, so a registration made while rows are built cannot invalidate the loop.
  for (auto service : std::vector<SDKDebug::ServiceName>(SDKDebug::activated_debug_services())) InitDebugEntry(service);
}

void ContentSDKDebugging::InitDebugEntry(SDKDebug::ServiceName service_name) {
  if (!tList || !rowTemplate) return;
  engine::GameObject* row = engine::Content::Instantiate(rowTemplate, tList);
  if (!row) return;
  if (auto* entry = row->GetComponent<SDKDebuggingEntry>()) entry->Init(static_cast<int>(service_name));
}

void ContentSDKDebugging::OnShown() {
  if (scroll_rect) scroll_rect->SetHorizontalNormalizedPosition(0);
}

void ContentSDKDebugging::OnDestroy() {
  activated_.Reset();
  // The duplicate that Init destroys gets here too and must leave the first tab's reference alone.
  if (Instance().get() == this || !Instance()) Instance() = nullptr;
}

}  // namespace Pipwick
