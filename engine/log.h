#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
  LogType type = LogType::Info;
  std::string text;
  std::string stackTrace;  // empty where unknown
};

/// The engine log. Lines may be written from any thread; the host prints them as they come.
/// Subscribers of `messageReceived` are called on the main thread: lines written on other threads reach
/// them at the start of the next frame.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  static Event<const LogEntry&>& messageReceived();

  /// Whether lines are printed to standard error (the host turns this on).
  static void SetEcho(bool echo);
  /// Every line written since the last reset, in order (tests read it).
  static std::vector<LogEntry> History();
  static bool Contains(std::string_view fragment);
  static void ClearHistory();

  /// Delivers lines written off the main thread to the subscribers. Called by the engine every frame.
  static void DeliverPending();
};

const char* LogTypeName(LogType type);

}  // namespace engine
