/*
 * Exercises the registry with a fake room and a fake hat controller. The tests register components
 * on live objects, then destroy one, clear an entry or restart the process, and watch both what
 * `Get` returns and how many absence lines reach the log. Repeated lookups of an empty entry must
 * add a single line.
 */
#include "shell/house_services.h"

#include <string>

#include "shell/depth/depth_test_support.h"
#include "shell/input/touch_receivers.h"
#include "shell/testing/shell_fixture.h"

namespace {

using engine::GameObject;

class FakeHats : public engine::Component, public IHatDecorationTouch {
 public:
  void TryActivateScroll() override {}
};

class HouseServicesTest : public shell::testing::ShellFixture {
 protected:
  static int Lines(const std::string& prefix) {
    int n = 0;
    // `rfind(prefix, 0)` can match only at position 0, so lines that merely contain the prefix are
    // not counted.
    for (auto& line : engine::Log::History()) n += line.text.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(HouseServicesTest, EachEntryHoldsItsOwnComponentUntilThatObjectIsGone) {
  auto* room = GameObject::Create("World")->AddComponent<shell::testing::FakeRoom>();
  auto* hats = GameObject::Create("Postcard")->AddComponent<FakeHats>();
  HouseServices::Set(HouseServices::room, room);
  HouseServices::Set(HouseServices::hatDecoration, hats);
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "test"), room);
  EXPECT_EQ(HouseServices::Get(HouseServices::hatDecoration, "test"), hats);
  EXPECT_EQ(HouseServices::Get(HouseServices::house, "test"), nullptr) << "the room is not the house's touch services";

  // The entry is not cleared here: the destroyed object alone must make it read null, while the
  // other entry stays.
  engine::Destroy(room->gameObject());
  Step();
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "test"), nullptr);
  EXPECT_EQ(HouseServices::Get(HouseServices::hatDecoration, "test"), hats);
  EXPECT_FLOAT_EQ(FloorHeight(2.7475f, "test"), 1) << "the default slope without a house";
}

TEST_F(HouseServicesTest, AnEmptyEntryLogsOneLineUntilItIsRegisteredAgain) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HouseServices::Get(HouseServices::room, "Shadow"), nullptr);
  EXPECT_EQ(Lines("HouseServices: no room registered"), 1);
  EXPECT_TRUE(LogContains("HouseServices: no room registered; Shadow goes on without it"));
  EXPECT_EQ(HouseServices::Get(HouseServices::hatDecoration, "InputManager::ManageTouches"), nullptr);
  EXPECT_EQ(Lines("HouseServices: no hatDecoration registered"), 1) << "each entry logs its own absence";

  auto* room = GameObject::Create("World")->AddComponent<shell::testing::FakeRoom>();
  HouseServices::Set(HouseServices::room, room);
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "Shadow"), room);
  // Clearing goes through the same store as registering, which re-arms the message, so the next
  // three lookups add exactly one line.
  HouseServices::Clear(HouseServices::room);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HouseServices::Get(HouseServices::room, "HoverFeedback"), nullptr);
  EXPECT_EQ(Lines("HouseServices: no room registered"), 2) << "one more line for the new absence";

  RestartProcess();
  EXPECT_EQ(HouseServices::Get(HouseServices::room, "Shadow"), nullptr);
  // The count falls from 2 to 1 because the restart drops the earlier log lines along with the
  // slots.
  EXPECT_EQ(Lines("HouseServices: no room registered"), 1) << "a fresh process starts empty";
}

}  // namespace
