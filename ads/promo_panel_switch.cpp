/*
 * Keeps one process-wide source for the promo panel's switch, which a process reset drops again.
 */
#include "ads/promo_panel_switch.h"

#include "engine/process_state.h"

namespace Pipwick {
namespace {

std::shared_ptr<IPromoPanelSwitch>& Source() {
  static std::shared_ptr<IPromoPanelSwitch> source;
  return source;
}
engine::ProcessState::Registrar reset("Pipwick::IPromoPanelSwitch", [] { Source() = nullptr; });

}  // namespace

void IPromoPanelSwitch::Install(std::shared_ptr<IPromoPanelSwitch> source) { Source() = std::move(source); }
IPromoPanelSwitch* IPromoPanelSwitch::Get() { return Source().get(); }
bool IPromoPanelSwitch::PanelOn() {
  IPromoPanelSwitch* s = Get();
  // The order matters: the switch is read only from a source that exists and has loaded its data.
  return s && s->isLoaded() && s->showPromoPanel();
}

}  // namespace Pipwick
