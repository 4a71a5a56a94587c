#pragma once

#include <string>

namespace engine {

/// A component that answers text messages sent to its object by name, the way native bridges reach the
/// game. A component may implement several methods; it tells which ones by its answer.
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  /// Handles the message `method` with its one text argument; false when this component has no such method.
  virtual bool ReceiveMessage(const std::string& method, const std::string& argument) = 0;
};

/// Text messages to named scene objects.
class Messages {
 public:
  /// May be called from any thread. The message is delivered on the main thread at the start of a later
  /// frame to every enabled receiver on the first active object with that name. A missing object or a method
  /// that no receiver has is one warning in the engine log; the message is then dropped.
  static void Post(std::string objectName, std::string method, std::string argument);
  /// Delivers at once (main thread only); false when the object or the method was not found.
  static bool Send(const std::string& objectName, const std::string& method, const std::string& argument);
};

}  // namespace engine
