#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/ref.h"

namespace engine {

/// A pool of engine objects that are taken and given back instead of being created and destroyed, for
/// objects made and dropped many times a second (platforms, obstacles).
///
/// `Get` hands out a resting object (the last one given back) or, with none left, a new one from the
/// creation function; the take action runs on it either way. `Release` runs the release action and keeps
/// the object for the next `Get`, or, once `maxSize` objects rest in the pool, runs the destroy action
/// instead. With the collection check on, releasing an object that already rests in the pool is refused
/// with one log line and changes nothing, so a double release can never hand one object to two owners.
/// Objects are held through `Ref`: one destroyed elsewhere (with its scene) is skipped and never handed out.
template <class T>
class ObjectPool {
 public:
  using Create = std::function<T*()>;
  using Action = std::function<void(T*)>;

  explicit ObjectPool(Create create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
                      bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize > 0 ? maxSize : 1) {
    resting_.reserve(static_cast<size_t>(defaultCapacity > 0 ? defaultCapacity : 0));
  }

  /// A resting object, or a new one; null only when the creation function gives none.
  T* Get() {
    T* object = nullptr;
    while (!resting_.empty() && !object) {
      object = resting_.back().get();
      resting_.pop_back();
    }
    if (!object) {
      object = create_ ? create_() : nullptr;
      if (!object) return nullptr;
      ++countAll_;
    }
    if (onGet_) onGet_(object);
    return object;
  }

  /// Gives an object back. False (with a log line) for null and, with the collection check, for an object
  /// that already rests in the pool.
  bool Release(T* object) {
    if (!object) {
      Log::Error("ObjectPool::Release: no object");
      return false;
    }
    if (collectionCheck_ && Resting(object)) {
      Log::Error("ObjectPool::Release: the object is already in the pool");
      return false;
    }
    if (onRelease_) onRelease_(object);
    if (CountInactive() < maxSize_) {
      resting_.push_back(Ref<T>(object));
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(object);
    }
    return true;
  }

  /// Objects made by this pool and not destroyed by it.
  int CountAll() const { return countAll_; }
  /// Objects resting in the pool (live ones only).
  int CountInactive() const {
    int n = 0;
    for (const auto& ref : resting_)
      if (ref) ++n;
    return n;
  }
  /// True while `object` rests in the pool.
  bool Resting(const T* object) const {
    for (const auto& ref : resting_)
      if (ref.get() == object) return true;
    return false;
  }
  /// Runs the destroy action on every resting object and forgets them.
  void Clear() {
    std::vector<Ref<T>> resting = std::move(resting_);
    resting_.clear();
    for (auto& ref : resting)
      if (T* object = ref.get()) {
        --countAll_;
        if (onDestroy_) onDestroy_(object);
      }
  }

 private:
  Create create_;
  Action onGet_, onRelease_, onDestroy_;
  bool collectionCheck_;
  int maxSize_;
  int countAll_ = 0;
  std::vector<Ref<T>> resting_;
};

}  // namespace engine
