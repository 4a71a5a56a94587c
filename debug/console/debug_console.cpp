/*
 * Runs a hidden debug window from the opening taps to the typed command. Update polls the tap
 * count each frame and counts an opened field down, while a line ended in the field goes to
 * onInputFieldChange, which opens the window, runs a command or closes everything. Awake claims
 * the shared static reference, publishes the hooks other code uses and builds the tabs; OnDestroy
 * takes the hooks back. Start, OnEnable and Update do nothing unless Awake has set owner_, so
 * Awake must come first. Log entries reach the window only while the component is enabled.
 */
#include "debug/console/debug_console.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "ads/ad_services.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "debug/console/action_button.h"
#include "debug/console/console.h"
#include "debug/console/console_tab.h"
#include "debug/console/content_text.h"
#include "debug/console/debug_console_key.h"
#include "debug/console/input.h"
#include "debug/console/content_sdk_debugging.h"
#include "debug/versions/package_versions.h"
#include "engine/culture.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/scene_fps_tracker.h"

namespace Pipwick {
namespace {

engine::Ref<DebugConsole>& Instance() {
  static engine::Ref<DebugConsole> instance;
  return instance;
}
// Clears the static reference on a process-state reset, so that the next console to wake can claim
// it.
engine::ProcessState::Registrar reset("Pipwick::DebugConsole", [] { Instance() = nullptr; }, 0);

constexpr int ROW_KIND_LOG = 3;

// What the ad services and the hub reach the console through while it lives.
struct ConsoleSeams : IConsoleTabs, IAdsConsole {
  bool ConsoleExists() const override { return DebugConsole::instance() != nullptr; }
  void RemoveTab(const std::string& name) override { DebugConsole::RemoveTab(name); }
  void AddTab(const std::string& name, const engine::Prefab& tab) override { DebugConsole::AddTab(name, tab); }
  void UpdateLastAdInfo(const std::string& title, const std::string& type, bool completed) override {
    DebugConsole::UpdateLastAdInfo(title, type, completed);
  }
  void RefreshAdsInfo() override {
    auto* console = DebugConsole::instance();
    if (!console || !console->console || !console->console->content_ads) return;
    // The ads panel is held as a plain ConsoleTab, so the cast finds out whether it offers the ads
    // interface; a panel without it is skipped.
    if (auto* tab = dynamic_cast<IConsoleAdsTab*>(console->console->content_ads.get())) tab->UpdateInfo();
  }
};

ContentText* LogsTab() {
  auto* console = DebugConsole::instance();
  return console && console->console ? console->console->content_logs.get() : nullptr;
}

}  // namespace

DebugConsole* DebugConsole::instance() { return Instance().get(); }

void DebugConsole::Load(const engine::Values& v) {
  v.Get("input", input);
  v.Get("console", console);
  v.Get("input_field", input_field);
  v.Get("consoleContainer", consoleContainer);
  v.Get("txtGameInfo", txtGameInfo);
  v.Get("adsTab", adsTab);
  v.Get("versionsTab", versionsTab);
  v.Get("logsTab", logsTab);
  v.Get("statsTab", statsTab);
  v.Get("sdkDebuggingTab", sdkDebuggingTab);
  v.Get("sdkDebuggingLogsTab", sdkDebuggingLogsTab);
  v.Get("integrationTestsTab", integrationTestsTab);
  v.Get("savedDataTab", savedDataTab);
}

void DebugConsole::Awake() {
  // A duplicate returns before owner_ is set. Its later callbacks then skip their work, and its
  // OnDestroy leaves the first console's services and hooks in place.
  if (Instance()) {
    engine::Destroy(gameObject());
    return;
  }
  Instance() = this;
  owner_ = true;

  // One object serves both interfaces. seams_ keeps it as a shared_ptr<void>, because its type is
  // local to this source file, and OnDestroy casts it back to withdraw exactly this provider.
  auto seams = std::make_shared<ConsoleSeams>();
  engine::Services::Provide<IConsoleTabs>(seams);
  engine::Services::Provide<IAdsConsole>(seams);
  seams_ = seams;
  PackageVersionRegistry::addSdkVersion() = [](const std::vector<PackageVersion>& list) { AddSDKVersion(&list); };
  // The query looks the console up on each call instead of capturing this, so it answers false
  // when there is no instance.
  SceneFPSTracker::SetConsoleOpenQuery([] {
    auto* c = DebugConsole::instance();
    return c && c->console_active();
  });

  // The order matters: InitDefaultTabs fills content_sdk_debugging, which the next line uses.
  // PackageVersions::Init comes last, when the version callback is installed and the Versions tab
  // has been requested.
  InitDefaultTabs();
  if (console && console->content_sdk_debugging) console->content_sdk_debugging->Init();
  PackageVersions::Init();
}

void DebugConsole::InitDefaultTabs() {
  if (!console) {
    engine::Log::Error("DebugConsole::InitDefaultTabs: the console has no window");
    return;
  }
  auto tab = [&](const char* name, const engine::Prefab& prefab) -> engine::GameObject* {
    return console->AddTab(name, prefab);
  };
  // The second argument is a null pointer used only for its type, from which T is deduced. A tab
  // that could not be made gives a null panel and so a null component.
  auto component = [](engine::GameObject* panel, auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    return panel ? panel->GetComponent<T>() : nullptr;
  };
  console->content_ads = component(tab("Ads", adsTab), (ConsoleTab*)nullptr);
  console->content_versions = component(tab("Versions", versionsTab), (ContentText*)nullptr);
  console->content_logs = component(tab("Logs", logsTab), (ContentText*)nullptr);
  console->content_stats = component(tab("Stats", statsTab), (ConsoleTab*)nullptr);
  console->content_sdk_debugging = component(tab("SDK Debugging", sdkDebuggingTab), (ContentSDKDebugging*)nullptr);
  console->content_sdk_debugging_logs = component(tab("SDK Debugging Logs", sdkDebuggingLogsTab), (ContentText*)nullptr);
  console->content_integration_tests = component(tab("Integration tests", integrationTestsTab), (ConsoleTab*)nullptr);
  console->content_saved_data = component(tab("Saved Data", savedDataTab), (ConsoleTab*)nullptr);
}

void DebugConsole::Start() {
  if (!owner_) return;
  InitializeCommands();
  if (input_field)
    field_subscription_ =
        input_field->onEndEdit.Subscribe([this](const std::string& line) { onInputFieldChange(line); });
  // The locked state is set by hand rather than through Close, because Close would write 0 over
  // the saved state that is read a few lines below.
  console_active_ = false;
  input_active = false;
  input_timeout = 0;
  SetFieldMasked(true);
  if (console) console->gameObject()->SetActive(false);
  if (consoleContainer) consoleContainer->SetActive(false);
  if (input) input->SetActive(false);
  if (SavedData::GetInt(KEY_SAVED_STATE, 0) > 0) {
    Show();
    // Restoring shows the field without setting input_active, so the field belongs to the open
    // window and no unlock countdown is started.
    ShowUnlockField();
  }
}

// Both commands are registered with false, so these registrations do not make them available while
// locked. As this runs from Start, it replaces a "close" or "help" that was added between Awake
// and Start.
void DebugConsole::InitializeCommands() {
  AddCommandHere("close", "Closes console", [this](const std::string& line) { Close(line); }, false);
  AddCommandHere("help", "List of all commands", [this](const std::string& line) { ListAllCommands(line); }, false);
}

void DebugConsole::OnEnable() {
  if (!owner_) return;
  // The subscription is taken here and dropped in OnDisable, so disabling and enabling again
  // leaves one handler and no doubled log rows.
  log_subscription_ = engine::Log::messageReceived().Subscribe([this](const engine::LogEntry& entry) {
    if (console) console->HandleLog(entry.text, entry.stackTrace, ConsoleLogKind(entry.type));
  });
}

void DebugConsole::OnDisable() { log_subscription_.Reset(); }

void DebugConsole::Update() {
  if (!owner_) return;
  if (console_active_) UpdateGameInfo();
  TryShow();
  // Since TryShow runs first, the opening frame already counts against the limit: at a steady 0.5
  // s per frame, 15 s are used up on the 30th frame, that one included. Opening the window stops
  // the countdown because console_active_ is then true.
  if (input_active && !console_active_) {
    input_timeout -= engine::Time::unscaledDeltaTime();
    if (input_timeout <= 0) Close("");
  }
}

void DebugConsole::OnDestroy() {
  log_subscription_.Reset();
  field_subscription_.Reset();
  // The two subscriptions are dropped for any instance, but the shared hooks below are withdrawn
  // only by the console that installed them.
  if (!owner_) return;
  if (Instance().get() == this || !Instance()) Instance() = nullptr;
  if (auto seams = std::static_pointer_cast<ConsoleSeams>(seams_)) {
    engine::Services::Withdraw<IConsoleTabs>(seams.get());
    engine::Services::Withdraw<IAdsConsole>(seams.get());
  }
  seams_.reset();
  PackageVersionRegistry::addSdkVersion() = nullptr;
  SceneFPSTracker::SetConsoleOpenQuery(nullptr);
}

void DebugConsole::SetFieldMasked(bool masked) {
  if (input_field)
    input_field->SetContentType(masked ? engine::InputField::ContentType::Password
                                       : engine::InputField::ContentType::Standard);
}

void DebugConsole::FocusField() {
  if (input_field && input_field->isActiveAndEnabled()) input_field->ActivateInputField();
}

void DebugConsole::Show() {
  // The early return makes a repeated call harmless and means that the saved state is written only
  // on a real change from closed to open.
  if (console_active_) return;
  if (consoleContainer) consoleContainer->SetActive(true);
  console_active_ = true;
  if (console) console->gameObject()->SetActive(true);
  SetFieldMasked(false);
  SavedData::SetInt(KEY_SAVED_STATE, 1);
}

void DebugConsole::ShowUnlockField() {
  // The field is activated only while input_active is still false, so a caller that sets the flag
  // has to do so after this call. The flag and the countdown are left to TryShow.
  if (!input_active && input) input->SetActive(true);
  FocusField();
}

void DebugConsole::TryShow() {
  // Six counted presses do nothing and the seventh opens the field. While the field is already
  // counting down, further presses neither reopen it nor extend its time.
  if (input_active || ActionButton::actions_couted < CLICK_THRESHOLD) return;
  // Without this reset the count would stay at the threshold, and the field would open again
  // without new presses once input_active was false.
  ActionButton::Reset();
  ShowUnlockField();
  input_active = true;
  input_timeout = INPUT_ACTIVATION_LIMIT;
}

// The argument is ignored; it only gives Close the shape of a line handler. It can be called in
// any state: the unlock timeout, the "close" command and an unrecognised line while locked all end
// here.
void DebugConsole::Close(const std::string&) {
  ActionButton::Reset();
  console_active_ = false;
  input_active = false;
  if (input_field) {
    // The text is cleared without a notification, so emptying the field is not reported as an
    // edit.
    input_field->SetTextWithoutNotify("");
    input_field->DeactivateInputField();
  }
  SetFieldMasked(true);
  if (consoleContainer) consoleContainer->SetActive(false);
  if (console) console->gameObject()->SetActive(false);
  if (input) input->SetActive(false);
  SavedData::SetInt(KEY_SAVED_STATE, 0);
}

// Routes one finished line. While open, the password alone is swallowed and other lines are looked
// up in command_list_. While locked, the password opens the window, a command in
// locked_command_list_ runs, and anything else closes the field, an empty line included.
void DebugConsole::onInputFieldChange(const std::string& entered_text) {
  if (input_field) input_field->SetTextWithoutNotify("");
  // The password is recognised in both states, so that it never reaches a command or a row.
  const bool password = DebugConsoleKey::Matches(entered_text);
  const size_t space = entered_text.find(' ');
  // For "help me" the word is "help", but the callback still gets the whole line. A line with a
  // leading space yields an empty word, which is ignored while open and closes the field while
  // locked.
  const std::string word = space == std::string::npos ? entered_text : entered_text.substr(0, space);
  if (console_active_) {
    // A first word that is the password (typed with more after it) is not echoed in a "not found" row.
    const bool passwordWord = !password && word.size() != entered_text.size() && DebugConsoleKey::Matches(word);
    if (!password && !passwordWord && !word.empty()) {
      auto it = command_list_.find(word);
      if (it == command_list_.end()) {
        if (auto* logs = LogsTab())
          logs->AddLog("Command '" + word + "' not found, use 'help' to get all commands", ROW_KIND_LOG, -1);
      } else {
        // The callback is copied before the call, because a command may use AddCommand to replace
        // its own entry, which would otherwise destroy the function while it runs.
        CommandCallback callback = it->second.commandCallback;
        if (callback) callback(entered_text);
      }
    }
  } else if (password) {
    Show();
  } else if (auto it = locked_command_list_.find(word); !word.empty() && it != locked_command_list_.end()) {
    CommandCallback callback = it->second.commandCallback;
    if (callback) callback(entered_text);
  } else {
    Close(entered_text);
  }
  // The field stays the command line while it is shown.
  if (input && input->gameObject()->activeInHierarchy()) FocusField();
}

std::string DebugConsole::computeHash(const std::string& data) { return DebugConsoleKey::Digest(data); }

void DebugConsole::ListAllCommands(const std::string&) {
  std::string text = "List of all available commands:";
  // Walks command_order_ because the map is sorted by name; this way the list follows the order of
  // first registration.
  for (const auto& name : command_order_) {
    auto it = command_list_.find(name);
    if (it != command_list_.end()) text += "\n'" + name + "' - " + it->second.description;
  }
  if (auto* logs = LogsTab()) logs->AddLog(text, ROW_KIND_LOG, -1);
}

std::string DebugConsole::GameInfoText(double dt) {
  std::string fps = "-";
  if (dt > 0) {
    double rate = 1.0 / dt;
    // The bound is checked before the cast, since converting a double outside the int range is
    // undefined. A frame time of 0.016 gives 62.5, cut to "62" and then padded to three
    // characters; a time so small that the rate is infinite or too large keeps "-".
    if (std::isfinite(rate) && rate < static_cast<double>(INT_MAX)) fps = std::to_string(static_cast<int>(rate));
  }
  while (fps.size() < 3) fps += ' ';
  return "Game ID: " + engine::Application::identifier() + ", v: " + engine::Application::version() +
         "\nScene ID: " + engine::SceneManager::GetActiveScene().name() + "\nCurrent time: " +
         ConsoleTimestamp(engine::WallClock::Now()) +
         "   FPS: " + fps;
}

void DebugConsole::UpdateGameInfo() {
  if (txtGameInfo) txtGameInfo->text = GameInfoText(engine::Time::unscaledDeltaTime());
}

engine::GameObject* DebugConsole::AddTab(const std::string& name, const engine::Prefab& tabTemplate) {
  auto* c = instance();
  if (!c || !c->console) return nullptr;
  return c->console->AddTab(name, tabTemplate);
}

void DebugConsole::RemoveTab(const std::string& name) {
  auto* c = instance();
  if (c && c->console) c->console->RemoveTab(name);
}

void DebugConsole::AddSDKVersion(const std::vector<PackageVersion>* package_versions) {
  auto* c = instance();
  if (!package_versions || !c || !c->console) return;
  std::string text;
  // The entries are joined first and passed on in one call, so a list of several packages stays
  // together as one text. An empty list still makes that call, with an empty text.
  for (const auto& v : *package_versions) text += v.ToString() + "\n";
  c->console->LogVersion(text);
}

void DebugConsole::AddCommand(const std::string& name, const std::string& description, CommandCallback callback,
                              bool enable_on_locked_console) {
  if (auto* c = instance()) c->AddCommandHere(name, description, std::move(callback), enable_on_locked_console);
}

void DebugConsole::AddCommandHere(const std::string& name, const std::string& description, CommandCallback callback,
                                  bool enable_on_locked_console) {
  // The name is appended only on first registration, so replacing a command keeps its place in the
  // help list and does not show it twice.
  if (!command_list_.count(name)) command_order_.push_back(name);
  command_list_[name] = DebugConsoleCommand{name, description, callback};
  // A command for the locked state is stored in both maps, so it also runs in the open window and
  // appears in "help", which reads command_list_ alone.
  if (enable_on_locked_console) locked_command_list_[name] = DebugConsoleCommand{name, description, callback};
}

void DebugConsole::UpdateLastAdInfo(const std::string& ad_network, const std::string& ad_type, bool reward_given) {
  auto* c = instance();
  if (!c || !c->console || !c->console->content_ads) return;
  // As in RefreshAdsInfo, the text is delivered only if the panel's component implements the ads
  // interface.
  auto* tab = dynamic_cast<IConsoleAdsTab*>(c->console->content_ads.get());
  if (!tab) return;
  tab->SetLastAdInfo(std::string("Last completed ad info:\n") + "Ad network: " + ad_network + "\n" + "Ad type: " +
                     ad_type + "\n" + "Reward given: " + (reward_given ? "True" : "False") + "\n");
}

}  // namespace Pipwick
