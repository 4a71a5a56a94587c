#pragma once

#include <functional>
#include <string>

namespace engine {

/// Process-wide state (the engine's and every static service's) registers here how to return to the
/// state of a freshly started process. Tests call `ResetAll` between cases; the host's `main` calls
/// `EndProcess` once the run is over, so that every service is torn down before static destruction begins.
///
/// Services register with a namespace-scope `ProcessState::Registrar` in their .cpp file. Resets run by
/// ascending `order` (ties in registration order), the reverse of the order in which a process builds its
/// layers: the engine's scenes and objects, made last, go first (order 0), so no live component outlasts the
/// services it uses; then the owners of other services' objects (the ad manager's network services, 90);
/// services use the default 100; the engine's clocks, preferences and log, made first, go last (200).
///
/// After a reset a service holds nothing of the old process: a static whose destructor runs after
/// `EndProcess` finds only fresh state and reaches no other static.
class ProcessState {
 public:
  struct Registrar {
    Registrar(std::string name, std::function<void()> reset, int order = 100);
  };
  static void Register(std::string name, std::function<void()> reset, int order = 100);
  static void ResetAll();
  /// The end of a process: `ResetAll`, then the task pool stops (drained, its workers joined, later work
  /// refused). The host calls it after its run; the test fixture after every test. A later `ResetAll` starts
  /// a fresh process again, pool included.
  static void EndProcess();
};

}  // namespace engine
