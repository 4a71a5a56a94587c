#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A list of callbacks. `Add` returns a token that `Remove` takes. Invoking walks a snapshot of the list,
/// so a callback may add or remove callbacks (itself included) while the event runs; a callback removed
/// during the walk is not called after its removal.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  int Add(Callback cb) {
    int id = ++next_id_;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(cb), true}));
    return id;
  }
  void Remove(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    (*it)->live = false;
    entries_.erase(it);
  }
  void Clear() {
    for (auto& e : entries_) e->live = false;
    entries_.clear();
  }
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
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
  std::vector<std::shared_ptr<Entry>> entries_;
  int next_id_ = 0;
};

}  // namespace engine
