#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

namespace engine {

/// The "first instance wins" pattern. A component calls `Claim(this, keepAcrossLoads)` from its creation
/// hook: the first caller becomes the instance (and, if asked, is kept across scene loads); a later copy
/// destroys its own object and gets false. The instance reads as empty once destroyed.
template <class T>
class Singleton {
 public:
  static T* Instance() { return Slot().get(); }
  static bool Claim(T* self, bool keepAcrossLoads) {
    T* current = Slot().get();
    if (current && current != self) {
      Destroy(self->gameObject());
      return false;
    }
    Slot() = self;
    if (keepAcrossLoads) DontDestroyOnLoad(self->gameObject());
    return true;
  }
  /// Gives up the slot if `self` holds it (for a destroy hook).
  static void Release(T* self) {
    if (Slot().get() == self) Slot() = nullptr;
  }

 private:
  static Ref<T>& Slot() {
    static Ref<T> slot;
    return slot;
  }
};

}  // namespace engine
