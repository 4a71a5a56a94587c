#pragma once

#include <cstddef>
#include <memory>

namespace engine {

/// Base of everything the engine owns and may destroy: scene objects and components. Other code refers to
/// them through `Ref`, never through owning pointers.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  /// True from the moment the engine destroys this object (end of frame, or at once for an immediate
  /// destroy); a destroyed object reads as empty through every `Ref`.
  bool IsDestroyed() const { return destroyed_; }
  /// True once `Destroy` was called for it, even if the end of frame has not come yet.
  bool IsDestroyPending() const { return destroy_pending_; }
  unsigned long InstanceId() const { return instance_id_; }

 protected:
  Object();

 private:
  friend class Engine;
  friend struct EngineAccess;
  bool destroyed_ = false;
  bool destroy_pending_ = false;
  unsigned long instance_id_;
};

/// A weak reference to an engine object. It reads as empty (false, nullptr) once the object is destroyed,
/// so a singleton's `instance`, a popup field or a callback's owner never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  T* get() const {
    if (!ptr_ || weak_.expired() || static_cast<const Object*>(ptr_)->IsDestroyed()) return nullptr;
    return ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  // Both pointer forms: with only the const one, comparing with a plain T* is ambiguous (the conversion to
  // T* offers the built-in comparison just as well) for compilers that follow C++20's rules to the letter.
  bool operator==(T* p) const { return get() == p; }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (p) {
      weak_ = static_cast<Object*>(p)->weak_from_this();
    } else {
      weak_.reset();
    }
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Object> weak_;
};

}  // namespace engine
