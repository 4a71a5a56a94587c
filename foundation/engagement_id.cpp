/*
 * Keeps one random id in a static string and replaces it from a scene-unload handler, unless the
 * unloaded scene is one of the hub's. Init makes the first id and installs that handler.
 */
#include "foundation/engagement_id.h"

#include <cstring>

#include "engine/device.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace Pipwick {

std::string EngagementID::current;

namespace {

bool subscribed = false;

// The engine's reset drops scene-event subscriptions, so ours goes with it.
engine::ProcessState::Registrar reset("Pipwick::EngagementID", [] {
  EngagementID::current.clear();
  subscribed = false;
});

}  // namespace

void EngagementID::GenerateID() {
  const int count = static_cast<int>(std::strlen(CHARACTERS));
  std::string id;
  id.reserve(LENGTH_OF_ID);
  for (int i = 0; i < LENGTH_OF_ID; ++i) id += CHARACTERS[engine::Random::Range(0, count)];
  current = std::move(id);
}

bool EngagementID::IsHubScene(const std::string& name) {
  // A square screen counts as landscape. Orientation is read at the moment of the call, so at an
  // unload it is the current one that decides.
  const bool portrait = engine::Screen::width() < engine::Screen::height();
  if (portrait)
    return name == "Subscription_Screen_Portrait" || name == "Parental_Gate_Screen_Portrait" ||
           name == "Signin_Screen_Portrait";
  return name == "Subscription_Screen" || name == "Parental_Gate_Screen" || name == "Signin_Screen";
}

void EngagementID::Init() {
  GenerateID();
  // A repeated Init still renews the id but must not add a second handler.
  if (subscribed) return;
  subscribed = true;
  engine::SceneManager::sceneUnloaded().Add([](engine::Scene scene) {
    if (!IsHubScene(scene.name())) GenerateID();
  });
}

}  // namespace Pipwick
