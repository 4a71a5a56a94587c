#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "foundation/package_versions.h"

namespace Pipwick {

class Console;
class Input;

/// An operation a typed line runs: it gets the whole line.
using CommandCallback = std::function<void(const std::string& _full_command)>;

/// A typed command: the first word that selects it, its "help" text and its operation.
struct DebugConsoleCommand {
  std::string command;
  std::string description;
  CommandCallback commandCallback;
};

/// The developer console, hidden in every build. Seven presses in a row on its tap area open a one-line
/// field for 15 s of unscaled time; the console password typed there opens the window, whose tabs show
/// the engine log, the package versions, the SDK switches and log, and what other libraries add through
/// the extension points below. In the open window the same field takes commands. The open state is saved
/// under "debug_console_enabled", so a console left open is open again at the next start.
///
/// States: Locked (field and window hidden), Unlocking (field shown, masked, counting down), Open (window
/// shown, the field is the command line). Any `Close` returns to Locked and saves 0; each entry into Open
/// saves 1. A line typed while locked is never logged, stored or shown; a line that is the password never
/// becomes a row, locked or open.
///
/// The first console of a run becomes `instance`; a later one destroys itself. The extension points work
/// on `instance` and do nothing without one. While it lives the console provides the services that the ad
/// services and the hub find it through (`IConsoleTabs`, `IAdsConsole`), the package-version registry's
/// `addSdkVersion` and the frame-rate tracker's open query.
///
/// Content values: "input", "console", "input_field", "consoleContainer", "txtGameInfo" (refs) and the
/// eight tab templates "adsTab", "versionsTab", "logsTab", "statsTab", "sdkDebuggingTab",
/// "sdkDebuggingLogsTab", "integrationTestsTab", "savedDataTab".
class DebugConsole : public engine::Component {
 public:
  static constexpr const char* KEY_SAVED_STATE = "debug_console_enabled";
  static constexpr int CLICK_THRESHOLD = 7;
  static constexpr int INPUT_ACTIVATION_LIMIT = 15;

  /// The live console, or null.
  static DebugConsole* instance();

  engine::Ref<Input> input;
  engine::Ref<Console> console;
  engine::Ref<engine::InputField> input_field;
  engine::Ref<engine::GameObject> consoleContainer;
  engine::Ref<engine::Text> txtGameInfo;
  engine::Prefab adsTab, versionsTab, logsTab, statsTab, sdkDebuggingTab, sdkDebuggingLogsTab, integrationTestsTab,
      savedDataTab;

  /// The window is open.
  bool console_active() const { return console_active_; }
  /// The unlock field was opened by the tap sequence.
  bool input_active = false;
  /// Seconds left before the unlock field closes.
  double input_timeout = 0;

  // Extension points.
  /// The new tab's panel (take your component from it), or null without a console or a template.
  static engine::GameObject* AddTab(const std::string& name, const engine::Prefab& tabTemplate);
  static void RemoveTab(const std::string& name);
  /// One Versions row: each entry's text form and "\n", joined; null is ignored.
  static void AddSDKVersion(const std::vector<PackageVersion>* package_versions);
  /// Stores the command under `name` (replacing one of that name); with `enable_on_locked_console` it also
  /// runs while the console is locked.
  static void AddCommand(const std::string& name, const std::string& description, CommandCallback callback,
                         bool enable_on_locked_console);
  /// The Ads tab's last-ad text, once that tab exists.
  static void UpdateLastAdInfo(const std::string& ad_network, const std::string& ad_type, bool reward_given);

  void Show();
  void ShowUnlockField();
  void TryShow();
  void Close(const std::string& command);
  /// A line ended in the field.
  void onInputFieldChange(const std::string& entered_text);
  /// The salted digest of the whole line as typed ("" without an unlock setting).
  static std::string computeHash(const std::string& data);
  void ListAllCommands(const std::string& entered_text);
  void UpdateGameInfo();
  /// "Game ID: ..." for the given frame time (a zero or negative time shows "-" for the frame rate).
  static std::string GameInfoText(double unscaledDeltaTime);

  /// Names of `command_list` in the order they were first added.
  const std::vector<std::string>& command_names() const { return command_order_; }
  const std::map<std::string, DebugConsoleCommand>& command_list() const { return command_list_; }
  const std::map<std::string, DebugConsoleCommand>& locked_command_list() const { return locked_command_list_; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitDefaultTabs();
  void InitializeCommands();
  void AddCommandHere(const std::string& name, const std::string& description, CommandCallback callback,
                      bool enable_on_locked_console);
  void SetFieldMasked(bool masked);
  void FocusField();

  bool console_active_ = false;
  bool owner_ = false;
  std::map<std::string, DebugConsoleCommand> command_list_;
  std::map<std::string, DebugConsoleCommand> locked_command_list_;
  std::vector<std::string> command_order_;
  engine::Subscription field_subscription_;
  engine::Subscription log_subscription_;
  std::shared_ptr<void> seams_;
};

}  // namespace Pipwick
