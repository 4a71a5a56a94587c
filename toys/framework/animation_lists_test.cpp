/*
 * Proves for four animation sets that each handle plays the animation of its own name, so that two
 * swapped bindings would show. One skeleton holds the animations of all the sets; a table tells
 * how to read each set's handles and track, and one loop builds the object, runs `Init` and plays
 * the handles in turn.
 */
#include "toys/framework/animation_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "toys/testing/toy_fixture.h"

namespace {

class AnimationListsTest : public toys::testing::ToyFixture {};

// Each set plays its animations by their own names on track 0, and the toys' sets keep that track.
TEST_F(AnimationListsTest, EverySetBindsEachAnimationToItsOwnNameOnTrackZero) {
  // The names here must match the defaults in the sets' `Init` methods, since the objects below
  // configure no references and rely on the fallback by name.
  engine::SkeletonData::FromText("ToyParts", R"({"bones": [{"name": "root"}], "animations": {
    "Idle": {"duration": 1}, "RideLeft": {"duration": 1}, "RideRight": {"duration": 1}, "Open": {"duration": 1},
    "OpenIdle": {"duration": 1}, "Close": {"duration": 1}, "CloseIdle": {"duration": 1}, "RunNormal": {"duration": 1},
    "RunCrazy": {"duration": 1}, "RunLeft": {"duration": 1}, "RunRight": {"duration": 1}, "JumpRight": {"duration": 1},
    "JumpLeft": {"duration": 1}}})");
  // The handles are read through functions because they are filled by `Init`, which runs later
  // than the building of this table. `movement` stays empty for a set that keeps no track.
  struct Case {
    const char* type;
    const char* skeletonField;
    std::function<std::vector<std::pair<SpineAni, std::string>>(AnimationListBase*)> animations;
    std::function<SpineTrack*(AnimationListBase*)> movement;
  };
  const std::vector<Case> cases{
      {"AnimationListSkate", "skeleton",
       [](AnimationListBase* b) {
         // The cast is unchecked, so `type` in the same row must name this very class.
         auto* l = static_cast<AnimationListSkate*>(b);
         return std::vector<std::pair<SpineAni, std::string>>{{l->Idle, "Idle"}, {l->RideLeft, "RideLeft"}, {l->RideRight, "RideRight"}};
       },
       [](AnimationListBase* b) { return static_cast<AnimationListSkate*>(b)->TrackMovement; }},
      {"AnimationListToilet", "skeleton",
       [](AnimationListBase* b) {
         auto* l = static_cast<AnimationListToilet*>(b);
         return std::vector<std::pair<SpineAni, std::string>>{{l->Idle, "Idle"}, {l->Open, "Open"}, {l->OpenIdle, "OpenIdle"},
                                                              {l->Close, "Close"}, {l->CloseIdle, "CloseIdle"}};
       },
       [](AnimationListBase* b) { return static_cast<AnimationListToilet*>(b)->TrackMovement; }},
      {"AnimationListTreadmill", "skeleton",
       [](AnimationListBase* b) {
         auto* l = static_cast<AnimationListTreadmill*>(b);
         return std::vector<std::pair<SpineAni, std::string>>{{l->Idle, "Idle"}, {l->RunNormal, "RunNormal"}, {l->RunCrazy, "RunCrazy"}};
       },
       [](AnimationListBase* b) { return static_cast<AnimationListTreadmill*>(b)->TrackMovement; }},
      {"GnomeAnimationsList", "skeletonAnimation",
       [](AnimationListBase* b) {
         auto* l = static_cast<GnomeAnimationsList*>(b);
         return std::vector<std::pair<SpineAni, std::string>>{{l->RunLeft, "RunLeft"}, {l->RunRight, "RunRight"},
                                                              {l->JumpRight, "JumpRight"}, {l->JumpLeft, "JumpLeft"}};
       },
       nullptr}};
  for (const Case& c : cases) {
    // The skeleton component and the set share one object, and the set's skeleton field refers
    // back to it by the id "self". The field's name comes from the row, as the gnome's set calls
    // it `skeletonAnimation`.
    engine::GameObject* go = Instantiate(std::string(R"({"objects": [{"id": "self", "name": "Set", "components": [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "ToyParts"}, {"type": ")") + c.type + R"(", ")" +
                                         c.skeletonField + R"(": {"ref": "self"}}]}]})");
    ASSERT_NE(go, nullptr) << c.type;
    AnimationListBase* list = nullptr;
    // The set is found through its base class, which lets one loop serve all the rows without
    // naming the concrete type.
    for (auto& comp : go->components())
      if (auto* l = dynamic_cast<AnimationListBase*>(comp.get())) list = l;
    ASSERT_NE(list, nullptr) << c.type;
    SpineAnimationsController* driver = list->Init();
    // The returned driver must be the one the set owns, since callers may reach it either way.
    ASSERT_EQ(driver, list->actions.get()) << c.type;
    if (c.movement) {
      EXPECT_EQ(c.movement(list), driver->GetTrack(0)) << c.type;
    }
    auto* skeleton = go->GetComponent<engine::SkeletonAnimation>();
    for (auto& [ani, name] : c.animations(list)) {
      EXPECT_EQ(ani.ind, 0) << c.type << " " << name;
      driver->PlayAni(ani, false);
      // Reading the skeleton's own state, and not the driver's, shows that the animation really
      // arrived on track 0. With no entry there the comparison uses an empty name and fails
      // without touching a null pointer.
      engine::TrackEntryPtr e = skeleton->state()->GetCurrent(0);
      EXPECT_EQ(e ? e->animationName() : "", name) << c.type;
    }
  }
  // Checked once after all rows, so a warning logged while building or playing one of the sets
  // fails the test even if the names matched.
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
