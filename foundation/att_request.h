#pragma once

#include <functional>

namespace Pipwick {

/// The tracking-permission prompt of another platform. On this one there is no prompt: the calls only keep
/// the callback, which is never called.
class ATTRequest {
 public:
  using Callback = std::function<void(int status)>;
  static void Request(Callback callback);
  static void GetStatus(Callback callback);
};

}  // namespace Pipwick
