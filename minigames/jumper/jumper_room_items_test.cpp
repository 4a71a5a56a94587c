#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/files.h"

namespace {

// The room items as one scene's ItemsDisplay lists them: name and whether the Jumper may award it.
std::vector<std::pair<std::string, bool>> RoomItemsOf(const std::string& file) {
  std::string text;
  EXPECT_TRUE(engine::Files::ReadText(engine::Content::Root() + "/" + file, text)) << file;
  std::vector<std::pair<std::string, bool>> out;
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  for (const auto& object : root.value("objects", nlohmann::json::array()))
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "ItemsDisplay")
        for (const auto& item : component["roomItems"])
          out.emplace_back(item.value("name", ""), item.value("isJumperUnlockable", true));
  return out;
}

// The Jumper's copy of the room-item list names the house's items in the house's order, with the same
// Jumper flags: an item added to the house and not here could never be won in the Jumper.
TEST(JumperRoomItemsTest, TheJumpersListIsTheHousesList) {
  auto house = RoomItemsOf("scenes/Game.json");
  ASSERT_FALSE(house.empty());
  EXPECT_EQ(RoomItemsOf("templates/JumperRoomItems.json"), house);
}

}  // namespace
