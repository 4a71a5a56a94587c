#pragma once

#include <map>
#include <string>
#include <vector>

#include "debug/console/console_tab.h"
#include "debug/integration_tests/integration_test_controller.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Pipwick {

/// One row of the "Integration tests" tab: shows the first line of its text, or all of it after a tap.
class IntegrationTestEntry : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::RectTransform> rt;
  std::string full_text;
  std::string short_text;
  bool show_full = false;
  bool update_size = true;

  /// Set-up after the row's text changed: keeps the whole text and its first line, shows the one that
  /// matches `show_full`, and makes a tap switch between them.
  void Init();

  void Load(const engine::Values& values) override;
  void Update() override;
};

/// The console's "Integration tests" tab: one coloured row per test, kept in place across runs, and the
/// countdown to the next run.
class ContentIntegrationTest : public ConsoleTab, public IIntegrationTestView {
 public:
  engine::Transform* transform_content_list = nullptr;
  engine::Prefab row_template;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::Text> status;
  std::vector<engine::Ref<IntegrationTestEntry>> integration_test_entries;

  /// The colour of each result: Failed red, Succeeded green, Warning yellow.
  static engine::Color LogColor(IntegrationTestResult::Result result);
  /// "<color=#RRGGBBAA>" + text + "</color>" in the result's colour, upper-case hexadecimal.
  static std::string GetTextWithColor(const std::string& text, IntegrationTestResult::Result result);
  /// Every line coloured, each followed by "\n".
  static std::string GetFullText(const IntegrationTest::Results& results);

  void UpdateTestResult(size_t key, const IntegrationTest::Results& results) override;
  void UpdateTimer(float timer) override;

  void Load(const engine::Values& values) override;
  void OnShown() override;

 private:
  std::map<size_t, engine::Ref<IntegrationTestEntry>> rows_;
};

}  // namespace Pipwick
