#pragma once

#include <string>

#include "engine/event.h"

namespace Pipwick {

/// The player's stored account state. Process-wide static state, the only road to the account keys.
///
/// Each property keeps its text form in a cache filled from the save store on the first read (an empty
/// cache: not read yet). Flags are stored as "1" or "0" and read true exactly for "1". A write goes, in
/// this order, to the cache, to the save store, to the store that the maker's apps share on the device
/// (without waiting for its answer) and, for `signed_in` and `anonymous_user`, to the change event; the
/// event is raised on every write, also when the value did not change.
///
/// `Init` reads the shared store back over the local values, key by key: a value found replaces the local
/// one, an absent key gives the key's default, and a read that fails keeps the local value and writes
/// nothing (a device whose store cannot be read keeps the account it has).
class AuthenticationData {
 public:
  static constexpr const char* SUBSCRIPTION_SIGNED_IN = "subscription_signed_in";
  static constexpr const char* SUBSCRIPTION_PSEUDO_ID = "subscription_pseudo_id";
  static constexpr const char* SUBSCRIPTION_EMAIL = "subscription_email";
  static constexpr const char* SUBSCRIPTION_EMAIL_CONSENT = "subscription_email_consent";
  static constexpr const char* SUBSCRIPTION_ANONYMOUS_USER = "subscription_anonymous_user";
  /// The device id every request carries: the same on every device.
  static constexpr const char* DEVICE_ID = "00000";

  static bool signed_in();
  static void set_signed_in(bool value);
  static std::string pseudo_id();
  static void set_pseudo_id(const std::string& value);
  static std::string email();
  static void set_email(const std::string& value);
  static bool email_consent();
  static void set_email_consent(bool value);
  static bool anonymous_user();
  static void set_anonymous_user(bool value);
  static std::string device_id() { return DEVICE_ID; }

  /// Raised with the new value on every write of `signed_in` / `anonymous_user`. Listeners that capture an
  /// object subscribe through a handle that removes them when the object goes.
  static engine::Event<bool>& OnSignedInStateChanged();
  static engine::Event<bool>& OnAnonymousUserValueChanged();

  /// Asks the shared store for the five keys, in table order, without waiting between the requests; each
  /// answer is written through its property as it arrives. Called once by the native tools bridge.
  static void Init();
};

}  // namespace Pipwick
