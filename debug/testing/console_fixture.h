#pragma once

#include <string>
#include <vector>

#include "accounts_hub/testing/hub_fixture.h"
#include "debug/console/console.h"
#include "debug/console/content_sdk_debugging.h"
#include "debug/console/content_text.h"
#include "debug/console/debug_console.h"
#include "debug/console/debug_console_key.h"
#include "debug/console/log_entry.h"
#include "debug/debug_components.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/environment.h"
#include "engine/process_state.h"
#include "engine/input_feed.h"
#include "engine/ui/input_field.h"
#include "foundation/saved_data.h"

namespace debug_console::testing {

/// The hub fixture with the console's component types, an unlock setting whose password is `PASSWORD`
/// (one iteration, so that many lines can be typed), and helpers that drive the packaged console.
class ConsoleFixture : public accounts_hub::testing::HubFixture {
 public:
  /// The test setting's password. It holds spaces, so no first word of a line can contain it.
  static constexpr const char* PASSWORD = "open sesame 42";
  static constexpr const char* SALT = "console-test-salt";

  /// Makes the test setting the one the console reads (in this process).
  static void UseTestKey() {
    using Pipwick::DebugConsoleKey;
    engine::Environment::SetOverride(DebugConsoleKey::SALT_VARIABLE, SALT);
    engine::Environment::SetOverride(DebugConsoleKey::ITERATIONS_VARIABLE, "1");
    engine::Environment::SetOverride(DebugConsoleKey::DIGEST_VARIABLE, DebugConsoleKey::Digest(PASSWORD, SALT, 1));
  }

 protected:
  void SetUp() override {
    HubFixture::SetUp();
    Pipwick::SavedData::Init();
  }
  void RegisterComponents() override {
    HubFixture::RegisterComponents();
    RegisterDebugComponents();
    UseTestKey();
  }

  /// A fresh process on the same folders for the next case of a table, the console's saved state closed.
  void NextCase() {
    RestartProcess();
    Pipwick::SavedData::Init();
    Pipwick::SavedData::SetInt(Pipwick::DebugConsole::KEY_SAVED_STATE, 0);
  }

  /// The packaged console in a scene of its own, after its first frame.
  Pipwick::DebugConsole* MakeConsole() {
    if (!Pipwick::SavedData::initialized) Pipwick::SavedData::Init();
    LoadScene(R"({"objects": []})", "ConsoleTest");
    engine::Content::Instantiate(engine::Prefab::Load("DebugConsole"));
    Step(1);
    return Pipwick::DebugConsole::instance();
  }
  Pipwick::Console* Window() { return Pipwick::DebugConsole::instance()->console.get(); }

  /// A press and release of the primary finger at a screen point (two frames).
  void Tap(engine::Vector2 p) {
    engine::InputFeed::Push({engine::FingerEvent::Kind::Down, 0, p});
    Step(1);
    engine::InputFeed::Push({engine::FingerEvent::Kind::Up, 0, p});
    Step(1);
  }
  /// The middle of the tap area (120 x 120 at the screen's top left corner) and a point outside it.
  static engine::Vector2 TapArea() { return {60, static_cast<float>(engine::Screen::height()) - 60}; }
  static engine::Vector2 Elsewhere() { return {900, 500}; }
  /// Seven taps, and the frame in which the console sees them.
  void OpenUnlockField() {
    for (int i = 0; i < 7; ++i) Tap(TapArea());
    Step(1);
  }
  /// Types a line into the console's field and ends the edit, as the keyboard does.
  void Enter(const std::string& line) {
    auto* field = Pipwick::DebugConsole::instance()->input_field.get();
    field->ActivateInputField();
    if (!engine::InputField::TypeIntoFocused(line)) Pipwick::DebugConsole::instance()->onInputFieldChange(line);
  }
  /// The full texts of a text tab's rows, oldest first.
  static std::vector<std::string> Rows(Pipwick::ContentText* tab) {
    std::vector<std::string> out;
    for (auto* child : tab->transform_content_list->children())
      if (auto* row = child->gameObject()->GetComponent<Pipwick::LogEntry>()) out.push_back(row->full_text);
    return out;
  }
  /// The rows of the Logs tab.
  std::vector<std::string> LogRows() { return Rows(Window()->content_logs.get()); }
};

}  // namespace debug_console::testing
