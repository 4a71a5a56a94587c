#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/object_pool.h"

/// The Jumper's pools of one kind of level object (platforms by kind, obstacles by stage): one object pool
/// per template, index = kind. A new object is instantiated from its template under `parent` and linked to
/// its pool (`pool`); taking activates it and sets `inPool` (the object is out of its pool), giving it back
/// runs `onRelease` (obstacles stop their tween), deactivates it and clears `inPool`. Nothing is destroyed
/// by the pools: the objects go with the scene. Collection check on, capacity 10, at most 10000 resting.
///
/// `T` is a component with the fields `bool inPool` and `engine::ObjectPool<T>* pool`.
template <class T>
class JumperPools {
 public:
  void Build(const std::vector<engine::Prefab>& templates, engine::Transform* parent,
             std::function<void(T*)> onRelease = {}) {
    pools_.clear();
    for (size_t i = 0; i < templates.size(); ++i) {
      auto pool = std::make_unique<engine::ObjectPool<T>>(nullptr);
      engine::ObjectPool<T>* raw = pool.get();
      engine::Prefab prefab = templates[i];
      *pool = engine::ObjectPool<T>(
          [prefab, parent, raw]() -> T* {
            engine::GameObject* go = engine::Content::Instantiate(prefab, parent);
            T* object = go ? go->GetComponent<T>() : nullptr;
            if (!object) {
              engine::Log::Error("JumperPools: the template \"" + prefab.name() + "\" has no pooled component");
              return nullptr;
            }
            object->pool = raw;
            return object;
          },
          [](T* object) {
            object->gameObject()->SetActive(true);
            object->inPool = true;
          },
          [onRelease](T* object) {
            if (onRelease) onRelease(object);
            object->gameObject()->SetActive(false);
            object->inPool = false;
          },
          {}, true, 10, 10000);
      pools_.push_back(std::move(pool));
    }
  }

  /// An object of template `index`, active and out of its pool; null for an index without a template.
  T* Take(int index) {
    if (index < 0 || index >= static_cast<int>(pools_.size())) {
      engine::Log::Error("JumperPools::Take: no template " + std::to_string(index));
      return nullptr;
    }
    return pools_[static_cast<size_t>(index)]->Get();
  }

  int Count() const { return static_cast<int>(pools_.size()); }
  engine::ObjectPool<T>* Pool(int index) const {
    return index >= 0 && index < Count() ? pools_[static_cast<size_t>(index)].get() : nullptr;
  }

 private:
  std::vector<std::unique_ptr<engine::ObjectPool<T>>> pools_;
};
