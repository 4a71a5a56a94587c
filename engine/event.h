#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace event_detail {
/// One counter for every event of the process, never reset: an id names one registration for the whole
/// run, so an id kept across a process-state reset cannot remove a later event's callback. (An atomic of
/// a trivial type: safe to touch during static destruction.)
inline std::atomic<int> next_id{0};

/// What a subscription needs of its event. The event owns it; a subscription holds it weakly, so it can tell
/// whether the event still lives.
struct ListBase {
  virtual ~ListBase() = default;
  virtual void Remove(int id) = 0;
};
}  // namespace event_detail

/// Removes one callback from its event when destroyed (or on `Reset`). Move-only. When the event is gone
/// first, removing is a no-op. Take one from `Event::Subscribe`, or from `Event::Track` for an id `Add` gave.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      list_ = std::move(other.list_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  /// Removes the callback now (no-op when already removed or when the event is gone).
  void Reset() {
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
  }
  /// The id `Add` returned; 0 for an empty handle.
  int id() const { return id_; }
  /// True while the event lives and this handle has not been reset (the callback may have been removed
  /// through `Event::Remove` or `Clear` meanwhile).
  bool EventAlive() const { return !list_.expired(); }

 private:
  template <class... Args>
  friend class Event;
  Subscription(std::weak_ptr<event_detail::ListBase> list, int id) : list_(std::move(list)), id_(id) {}
  std::weak_ptr<event_detail::ListBase> list_;
  int id_ = 0;
};

/// A list of callbacks. `Add` returns an id that `Remove` takes; ids are unique in the process. Invoking
/// walks a snapshot of the list, so a callback may add or remove callbacks (itself included) while the
/// event runs; a callback removed during the walk, or whose event is destroyed or reassigned during the
/// walk, is not called after that.
///
/// A copy starts with the same callbacks under the same ids and is a list of its own from then on; the
/// subscriptions of a destroyed or assigned-over event see it gone.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& other) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      auto old = std::move(list_);
      CopyFrom(other);
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  ~Event() = default;

  int Add(Callback cb) {
    int id = ++event_detail::next_id;
    List().entries.push_back(std::make_shared<Entry>(Entry{id, std::move(cb), true}));
    return id;
  }
  /// `Add`, with a handle that removes the callback when it goes.
  [[nodiscard]] Subscription Subscribe(Callback cb) {
    int id = Add(std::move(cb));
    return Subscription(list_, id);
  }
  /// A handle for an id this event's `Add` returned.
  [[nodiscard]] Subscription Track(int id) {
    List();
    return Subscription(list_, id);
  }

  void Remove(int id) {
    if (list_) list_->Remove(id);
  }
  void Clear() {
    if (list_) list_->Clear();
  }
  bool Empty() const { return !list_ || list_->entries.empty(); }
  size_t Count() const { return list_ ? list_->entries.size() : 0; }

  void Invoke(Args... args) const {
    if (Empty()) return;
    auto snapshot = list_->entries;
    for (auto& e : snapshot)
      if (e->live) e->callback(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    int id;
    Callback callback;
    bool live;
  };
  struct ListImpl : event_detail::ListBase {
    std::vector<std::shared_ptr<Entry>> entries;
    // The event is gone: a walk still under way calls none of its callbacks any more.
    ~ListImpl() override {
      for (auto& e : entries) e->live = false;
    }
    void Remove(int id) override {
      auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
      if (it == entries.end()) return;
      (*it)->live = false;
      entries.erase(it);
    }
    void Clear() {
      for (auto& e : entries) e->live = false;
      entries.clear();
    }
  };
  ListImpl& List() {
    if (!list_) list_ = std::make_shared<ListImpl>();
    return *list_;
  }
  void CopyFrom(const Event& other) {
    list_.reset();
    if (!other.list_) return;
    for (const auto& e : other.list_->entries)
      if (e->live) List().entries.push_back(std::make_shared<Entry>(*e));
  }
  // Made on the first `Add`: an event nobody subscribed to costs a null pointer.
  std::shared_ptr<ListImpl> list_;
};

}  // namespace engine
