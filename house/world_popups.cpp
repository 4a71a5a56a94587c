// The house controller's side of the popups: what blocks the room's touches, the watch-ad openers that
// touch routing calls, and the operations the interface's buttons call by name.

#include "house/pets/animal_baby_behaviour.h"
#include "house/ui/canvas_references.h"
#include "house/world.h"

namespace {

CanvasReferences* Canvas() { return CanvasReferences::Instance(); }

}  // namespace

bool World::IsTouchBlocked() const {
  if (CanvasReferences* canvas = Canvas(); canvas && (canvas->popupActive || canvas->MenuOpen())) return true;
  return machineSchemePopup && machineSchemePopup->gameObject()->activeInHierarchy();
}

void World::OpenWatchAdGetCoinsPopUp() {
  if (CanvasReferences* canvas = Canvas()) canvas->OpenWatchAdGetCoinsPopUp();
}

void World::OpenAdToSkipMatching() {
  if (CanvasReferences* canvas = Canvas()) canvas->CreatePopup(Popups::AdToSkipMatching, nullptr, machine.get());
}

void World::OpenWatchAdToSpeedUpPopUp(engine::Component* egg) {
  auto* baby = dynamic_cast<AnimalBabyBehaviour*>(egg);
  if (!baby && egg) baby = BabyOf(egg->gameObject());
  if (CanvasReferences* canvas = Canvas(); canvas && baby) canvas->OpenWatchAdToSpeedUpPopUp(baby);
}

bool World::InvokeAction(const std::string& method) {
  if (method == "PlayJumperV2") PlayJumperV2();
  else if (method == "PlayDrawing") PlayDrawing();
  else if (method == "PlayBasketball") PlayBasketball();
  else if (method == "PlayPostcard") PlayPostcard();
  else if (method == "PlayFootball") PlayFootball();
  else if (method == "PlayBubbleShooter") PlayBubbleShooter();
  else if (method == "Back") Back();
  else return false;
  return true;
}
