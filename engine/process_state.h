#pragma once

#include <functional>
#include <string>

namespace engine {

/// Process-wide state (the engine's and every static service's) registers here how to return to the
/// state of a freshly started process. Tests call `ResetAll` between cases; nothing else does.
///
/// Services register with a namespace-scope `ProcessState::Registrar` in their .cpp file. Resets run by
/// ascending `order` (ties in registration order): the engine's scenes and objects go first (order 0), so no
/// live component outlasts the services it uses; services use the default 100; the engine's clocks,
/// preferences and log last (200).
class ProcessState {
 public:
  struct Registrar {
    Registrar(std::string name, std::function<void()> reset, int order = 100);
  };
  static void Register(std::string name, std::function<void()> reset, int order = 100);
  static void ResetAll();
};

}  // namespace engine
