#pragma once

#include <type_traits>

#include "engine/game_object.h"

class IHouseRoom;
class IHouseTouchServices;
class IHatDecorationTouch;

/// One entry of `HouseServices`: the interface that the registered component implements (the type) and
/// the name the entry's log line uses.
template <class I>
struct HouseEntry {
  const char* name;
};

/// Where the scene's controllers register what the shell calls on them: the house's room (depth, shadow
/// and hover components), the house's touch services (touch routing and the camera pan) and the
/// hat-decorating game's controller. The house and the games implement the interfaces in their own
/// libraries and register themselves here when they are created.
///
/// Each entry holds its component, so it reads as empty once that object is gone. An empty entry is a
/// caller's ordinary case, not a fault it must guard against: the caller does nothing (or takes the
/// default its contract names) and the registry writes one log line naming the entry and the caller, the
/// first time the entry is asked for after it was last registered (or after the process started).
class HouseServices {
 public:
  static constexpr HouseEntry<IHouseRoom> room{"room"};
  static constexpr HouseEntry<IHouseTouchServices> house{"house"};
  static constexpr HouseEntry<IHatDecorationTouch> hatDecoration{"hatDecoration"};

  /// Registers `holder` under `entry`, replacing the earlier one.
  template <class I, class C>
  static void Set(HouseEntry<I> entry, C* holder) {
    static_assert(std::is_base_of_v<I, C> && std::is_base_of_v<engine::Component, C>,
                  "the holder is a component that implements the entry's interface");
    Store(entry.name, holder);
  }
  /// Empties `entry`.
  template <class I>
  static void Clear(HouseEntry<I> entry) {
    Store(entry.name, nullptr);
  }

  /// The registered component as the entry's interface, or null (with the one log line described above,
  /// naming `caller`).
  template <class I>
  static I* Get(HouseEntry<I> entry, const char* caller) {
    return dynamic_cast<I*>(Lookup(entry.name, caller));
  }

 private:
  static void Store(const char* name, engine::Component* holder);
  static engine::Component* Lookup(const char* name, const char* caller);
};
