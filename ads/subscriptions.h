#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace Pipwick {

/// The handlers an ad service registered with `this` (with an SDK's events, an SDK's callbacks, another
/// component's callback, a routine), undone when the service goes. Every handler is wrapped so that it
/// calls nothing once the subscriptions are cleared, whatever still holds it; every registration keeps
/// the call that removes it, and `Clear` (also run by the destructor) makes those calls, newest first.
///
/// A removal must not reach into an object that is gone: `Add` with an owner removes the handler only
/// while that owner lives (the SDK object that holds the event), and removals given to `Keep` check what
/// they need themselves. Main thread only.
class Subscriptions {
 public:
  Subscriptions() = default;
  ~Subscriptions() { Clear(); }
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;

  /// `handler` wrapped: it runs only while these subscriptions have not been cleared.
  template <class Fn>
  auto Guard(Fn handler) const {
    return [alive = std::weak_ptr<bool>(alive_), handler = std::move(handler)](auto&&... args) {
      if (alive.expired()) return;
      handler(std::forward<decltype(args)>(args)...);
    };
  }

  /// Adds the guarded `handler` to `event`, which lives as long as `owner` does; `Clear` removes it while
  /// the owner lives.
  template <class Owner, class... Args, class Fn>
  void Add(const std::shared_ptr<Owner>& owner, engine::Event<Args...>& event, Fn handler) {
    const int id = event.Add(Guard(std::move(handler)));
    std::weak_ptr<Owner> life = owner;
    Keep([life, &event, id] {
      if (life.lock()) event.Remove(id);
    });
  }

  /// Keeps `undo`, made by `Clear`.
  void Keep(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

  /// Whether these subscriptions are still in force (not cleared since the last registration).
  std::weak_ptr<bool> Life() const { return alive_; }

  /// Every guarded handler goes quiet at once; the kept removals run, newest first.
  void Clear() {
    alive_ = std::make_shared<bool>(true);
    auto undo = std::move(undo_);
    undo_.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
      if (*it) (*it)();
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::function<void()>> undo_;
};

}  // namespace Pipwick
