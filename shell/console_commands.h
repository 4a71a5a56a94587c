#pragma once

#include <functional>
#include <string>

/// The developer console's typed commands, found through `engine::Services`: provided by the console while
/// it lives. Without it no command is added.
class IConsoleCommands {
 public:
  static constexpr const char* SERVICE_NAME = "ConsoleCommands";
  virtual ~IConsoleCommands() = default;
  /// Stores the command under `name`, replacing one of that name; it runs on an unlocked console only. The
  /// callback receives the whole line typed.
  virtual void AddCommand(const std::string& name, const std::string& description,
                          std::function<void(const std::string&)> run) = 0;
};
