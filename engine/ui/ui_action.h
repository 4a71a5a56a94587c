#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class GameObject;
class Values;

/// A component whose operations interface controls may call by name, as content binds them. A component
/// implements it for the handlers its scene binds to buttons and switches.
class IUIActionTarget {
 public:
  virtual ~IUIActionTarget() = default;
  /// Runs the operation named `method`; false when this component has no operation of that name.
  virtual bool InvokeAction(const std::string& method) = 0;
};

/// One operation bound to a control in content: {"target": {"ref": "<object id>"}, "method": "StartGame"}.
/// Calling it offers the method to every active, enabled `IUIActionTarget` on the target object, in
/// component order, until one runs it. A target that is gone, or on which no component knows the method,
/// is one warning in the engine log and nothing else.
struct UIAction {
  Ref<GameObject> target;
  std::string method;

  void Invoke(const char* control) const;

  /// Reads a list of bindings under `key` (a missing key leaves `out` empty; a malformed entry is skipped
  /// with one warning naming `control`).
  static std::vector<UIAction> ReadList(const Values& values, const char* key, const char* control);
};

}  // namespace engine
