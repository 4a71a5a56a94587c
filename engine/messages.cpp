/*
 * Delivers text messages to the receivers on a named object, either at once through Send or by
 * queueing that same Send for the main thread through Post.
 */
#include "engine/messages.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tasks.h"

namespace engine {

void Messages::Post(std::string objectName, std::string method, std::string argument) {
  // The closure owns its strings because it runs after Post has returned; the object is looked up
  // only then.
  MainThread::Post([objectName = std::move(objectName), method = std::move(method), argument = std::move(argument)] {
    Send(objectName, method, argument);
  });
}

bool Messages::Send(const std::string& objectName, const std::string& method, const std::string& argument) {
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Log::Warning("SendMessage: object " + objectName + " not found for " + method);
    return false;
  }
  bool handled = false;
  for (auto* receiver : target->GetComponents<MessageReceiver>()) {
    auto* component = dynamic_cast<Component*>(receiver);
    if (component && !component->enabled()) continue;
    try {
      // The call stands left of || so that later receivers still get the message after one has
      // handled it.
      handled = receiver->ReceiveMessage(method, argument) || handled;
    } catch (const std::exception& e) {
      Log::Exception("SendMessage: " + objectName + "." + method + " exception: " + e.what());
      // A throwing receiver did have the method, so the no-receiver warning must not follow.
      handled = true;
    }
  }
  if (!handled) Log::Warning("SendMessage " + method + " has no receiver on " + objectName);
  return handled;
}

}  // namespace engine
