/*
 * Pins the location texts and their grouping. The configuration names its locations by these
 * texts, so a changed spelling would cut a placement off from the game code that asks for it. One
 * test compares the whole list in order, the other sorts sample texts into forced, soft or
 * neither.
 */
#include "ads/ad_location.h"

#include <gtest/gtest.h>

namespace Pipwick {
namespace {

TEST(AdLocationTest, TheKeywordsInDeclaredOrder) {
  const std::vector<std::string> expected = {
      "start",           "between_scenes",     "movie_theater", "scene_banner",     "forced",
      "purchase_branch", "purchase_unlock_all", "purchase_time_limit", "dressup_item", "decorate_item",
      "drawing_color",   "drawing_item",       "main_map_panel", "map_panel",       "start_panel",
      "purchase_live",   "increase_status",    "drag_and_drop_item", "reward_coins", "double_coins",
      "tool_unlock",     "not_enough_coins",   "timed_gift",    "custom_more_apps", "watch_ad_button",
      "branch_start_end"};
  // The sizes must match before the loop, which indexes one list by the length of the other and
  // would otherwise read past a shorter one.
  ASSERT_EQ(AdLocation::all_locations.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(AdLocation::all_locations[i].keyword(), expected[i]) << i;
  // This keyword is left out of the full list, so the loop above does not cover it.
  EXPECT_EQ(AdLocation::KEYWORD_DEBUG_CONSOLE.getKeyword(), "debug_console");
  // Here the text differs from the constant's name, which makes it easy to break by tidying up.
  EXPECT_EQ(AdLocation::KEYWORD_BRANCH_END.keyword(), "forced");
  EXPECT_EQ(AdLocation::KEYWORD_DRAG_ITEM.keyword(), "drag_and_drop_item");
  EXPECT_EQ(AdLocation::KEYWORD_PURCHASE_TIME_LIMIT.keyword(), "purchase_time_limit");
}

// Only the keyword text counts: "branch_end" is not forced, because the constant of that name
// holds "forced", and "START" fails on its case.
TEST(AdLocationTest, ForcedAndSoftLocations) {
  struct Case {
    const char* text;
    bool forced, soft;
  };
  for (auto [text, forced, soft] : std::initializer_list<Case>{{"start", true, false},
                                                               {"between_scenes", true, false},
                                                               {"forced", true, false},
                                                               {"branch_start_end", true, false},
                                                               {"branch_end", false, false},
                                                               {"movie_theater", false, true},
                                                               {"main_map_panel", false, true},
                                                               {"map_panel", false, true},
                                                               {"start_panel", false, true},
                                                               {"purchase_live", false, false},
                                                               {"", false, false},
                                                               {"START", false, false}}) {
    // Both questions are asked for every row, so a text that slipped into both lists would show
    // up.
    EXPECT_EQ(AdLocation::IsLocationForced(text), forced) << text;
    EXPECT_EQ(AdLocation::IsLocationSoft(text), soft) << text;
  }
}

}  // namespace
}  // namespace Pipwick
