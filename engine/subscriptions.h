#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace engine {

/// The handlers an owner registered with `this` (on events, on other objects' callbacks, in routines),
/// undone together when the owner goes. Handlers passed through `Guard` call nothing once the
/// subscriptions are cleared, whatever still holds them; event handlers added with `Add` are removed from
/// their event (a no-op for an event already gone); removals given to `Keep` run at `Clear` and check
/// themselves that what they reach still lives. `Clear` (also run by the destructor) undoes everything,
/// newest first. Main thread only.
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

  /// Adds the guarded `handler` to `event`; `Clear` removes it while the event lives.
  template <class... Args, class Fn>
  void Add(Event<Args...>& event, Fn handler) {
    auto subscription = std::make_shared<Subscription>(event.Subscribe(Guard(std::move(handler))));
    Keep([subscription] { subscription->Reset(); });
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

}  // namespace engine
