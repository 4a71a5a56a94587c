/*
 * Creates a logo under several application identifiers and checks both the sprite chosen and the
 * line logged. The identifier is a global fact read when the logo awakes, so each case sets it
 * before instantiating.
 */
#include "toys/christmas/logo_switch.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/device.h"
#include "engine/ui/graphic.h"
#include "foundation/testing/foundation_fixture.h"
#include "toys/toys_components.h"

namespace {

class LogoSwitchTest : public Pipwick::testing::FoundationFixture {
 protected:
  void RegisterComponents() override {
    FoundationFixture::RegisterComponents();
    RegisterToysComponents();
  }
};

TEST_F(LogoSwitchTest, AChristmasBuildShowsTheChristmasLogo) {
  struct Case {
    const char* identifier;
    const char* sprite;
    const char* line;
  };
  for (auto [identifier, sprite, line] : std::initializer_list<Case>{
           {"com.example.pawlings.christmas", "logo_christmas", "Switched to christmas logo"},
           {"com.example.pawlings", "logo", "Switched to regular logo"},
           {"com.example.Christmas", "logo", "Switched to regular logo"},  // the match is case-sensitive
       }) {
    SCOPED_TRACE(identifier);
    // Without this, the second "regular" case would pass on the line left by the first.
    engine::Log::ClearHistory();
    engine::Application::Facts().bundleIdentifier = identifier;
    engine::GameObject* go = Instantiate(R"({"objects": [{"name": "Logo", "components": [{"type": "UI.Image"},
        {"type": "LogoSwitch", "regularLogo": "logo", "christmasLogo": "logo_christmas"}]}]})");
    ASSERT_NE(go, nullptr);
    // Read without a Step, since the choice is already made when Instantiate returns.
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, sprite);
    EXPECT_TRUE(LogContains(line));
  }
}

}  // namespace
