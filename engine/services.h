#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {

/// An interface that services are found by. It names itself for the log:
///   static constexpr const char* SERVICE_NAME = "GamesHub";
template <class I>
concept ServiceInterface = requires {
  { I::SERVICE_NAME } -> std::convertible_to<std::string_view>;
};

/// How one service reaches another: a process-wide registry with at most one implementation per service
/// interface. The owner of a service provides it when it registers (where it registers its components);
/// a process reset empties the registry, so every fresh process starts with none.
///
/// A caller asks with its own name. When the service is not there, the caller gets null and goes on with
/// its safe default; the first time in a process that a caller misses a service, one warning names both:
/// "PrivacyPolicyController::Show: the service GamesHub is not there; the default answers".
/// Main thread or any thread: the registry locks.
class Services {
 public:
  /// Makes `service` the implementation of `I`, replacing an earlier one, until it is withdrawn or the
  /// process is reset.
  template <ServiceInterface I>
  static void Provide(std::shared_ptr<I> service) {
    ProvideAny(typeid(I), std::static_pointer_cast<void>(std::move(service)));
  }
  /// Removes the implementation of `I` when it is still `service` (for an owner that ends before the
  /// process does).
  template <ServiceInterface I>
  static void Withdraw(const I* service) {
    WithdrawAny(typeid(I), service);
  }
  /// The implementation of `I`, or null (logged for `caller` as above). The pointer stays valid while the
  /// service is provided; do not keep it across frames.
  template <ServiceInterface I>
  static I* Get(std::string_view caller) {
    void* service = FindAny(typeid(I));
    if (!service) ReportMissing(caller, I::SERVICE_NAME);
    return static_cast<I*>(service);
  }

 private:
  static void ProvideAny(std::type_index type, std::shared_ptr<void> service);
  static void WithdrawAny(std::type_index type, const void* service);
  static void* FindAny(std::type_index type);
  static void ReportMissing(std::string_view caller, std::string_view service);
};

}  // namespace engine
