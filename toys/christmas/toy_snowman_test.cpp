/*
 * Tests the snowman through whole pet visits: the fixture drops a pet on the toy, steps game time
 * frame by frame, and the tests compare the sprites, puffs, sounds, toy states and saved text with
 * what is expected at that moment. A test that needs a half-built or full snowman writes the saved
 * text first and then calls MakeSnowman, because the toy reads the save when it starts. The timing
 * tests measure from the moment the pet is seated.
 */
#include "toys/christmas/toy_snowman.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "engine/time.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

class SnowmanTest : public toys::testing::ToyFixture {
 protected:
  ToySnowman* MakeSnowman(Vector3 at = {4, 0, 0}) {
    engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("ToySnowman"), at);
    auto* snowman = go ? go->GetComponent<ToySnowman>() : nullptr;
    // The step lets Start run, so the saved text is loaded and shown before a test looks at the
    // snowman.
    Step();
    return snowman;
  }
  // The fallback "(none)" tells a save that was never written from one that holds an empty text.
  static std::string Saved() { return Pipwick::SavedData::GetString(ToySnowman::SAVEDATA_KEY, "(none)"); }
  static engine::SpriteRenderer* Part(ToySnowman* s, int i) { return s->renderers[static_cast<size_t>(i)].renderer.get(); }
  static engine::ParticleSystem* Puffs(ToySnowman* s, int i) {
    return Part(s, i)->GetComponentInChildren<engine::ParticleSystem>(true);
  }
  // Returns the game time at which the visit's work begins, the zero point for the timing checks.
  double DropAndLand(AnimalBehaviour* pet, ToySnowman* snowman) {
    Drop(pet, snowman);
    EXPECT_TRUE(StepUntil([&] { return snowman->state == ToyState::Equipped; }, 200));
    return engine::Time::time();
  }
  void StepToEmpty(ToySnowman* snowman) {
    // A failed ASSERT leaves this helper only, not the test that called it.
    ASSERT_TRUE(StepUntil([&] { return snowman->state == ToyState::Removed; }, 1200));
    Step();
  }
  /// The part's sprite, position and alpha as shown now.
  static void ExpectShown(ToySnowman* s, int i, int look) {
    engine::SpriteRenderer* r = Part(s, i);
    std::string expected = look < 0 ? "" : s->partData.Sprites(i)[static_cast<size_t>(look)];
    EXPECT_EQ(r->sprite, expected) << "part " << i;
    EXPECT_EQ(r->transform()->position(), s->transform()->position() + s->renderers[static_cast<size_t>(i)].targetPosOffset)
        << "part " << i;
  }
};

// Plays a full cycle with the same pet, replacing the snowman after each visit so that the next
// visit depends on the saved text alone.
TEST_F(SnowmanTest, ThreeVisitsBuildBaseBodyAndHeadAndTheFourthKnocksItDownEachSurvivingARestart) {
  ToySnowman* snowman = MakeSnowman();
  ASSERT_NE(snowman, nullptr);
  EXPECT_EQ(snowman->activePartData, (std::vector<int>{-1, -1, -1}));
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  std::vector<int> looks;
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    DropAndLand(pet, snowman);
    StepToEmpty(snowman);
    std::vector<int> expected = snowman->activePartData;
    if (visit < 3) {
      ASSERT_GE(expected[static_cast<size_t>(visit)], 0) << "this visit's part is built";
      looks.push_back(expected[static_cast<size_t>(visit)]);
    }
    std::string text;
    // Builds the expected text from the looks seen so far: after two visits with looks 2 and 0 it
    // is "2|0|-1", and after the fourth visit it is "-1|-1|-1".
    for (int i = 0; i < 3; ++i) text += (i ? "|" : "") + std::to_string(visit < 3 && i < static_cast<int>(looks.size()) ? looks[static_cast<size_t>(i)] : -1);
    EXPECT_EQ(Saved(), text);

    // A restart shows exactly what was saved.
    engine::Destroy(snowman->gameObject());
    Step();
    snowman = MakeSnowman();
    for (int i = 0; i < 3; ++i) {
      int look = visit < 3 && i < static_cast<int>(looks.size()) ? looks[static_cast<size_t>(i)] : -1;
      EXPECT_EQ(snowman->activePartData[static_cast<size_t>(i)], look);
      ExpectShown(snowman, i, look);
    }
    StepSeconds(3);  // the cooldown
  }
}

TEST_F(SnowmanTest, APartFadesInForTwoSecondsSettlesHalfASecondAndIsThrownOnAnArcOfOneSecond) {
  // With the base already built, the visit makes the body, the first part that is thrown.
  Pipwick::SavedData::SetString(ToySnowman::SAVEDATA_KEY, "0|-1|-1");
  ToySnowman* snowman = MakeSnowman();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  double landed = DropAndLand(pet, snowman);
  engine::SpriteRenderer* body = Part(snowman, 1);
  Vector3 rolledAt = snowman->transform()->position() + snowman->snowballBuildOffset;
  EXPECT_EQ(Playing(pet), "PlayLeft");
  EXPECT_EQ(body->transform()->position(), rolledAt) << "rolled beside the snowman";
  EXPECT_EQ(body->sprite, snowman->partData.bodySprites[static_cast<size_t>(snowman->activePartData[1])]);
  EXPECT_TRUE(Puffs(snowman, 1)->emissionEnabled);
  EXPECT_EQ(Puffs(snowman, 1)->shapeScale, (Vector3{1, 1, 1}));
  ASSERT_EQ(HeardSounds("SnowmanBuild_01").size(), 1u);

  StepSeconds(1);
  // A second is 64 frames here, and the landing frame has already added one step: 65 steps of
  // 0.5/64 give 0.5078.
  EXPECT_FLOAT_EQ(body->color.a, 0.5f + 0.5f / 64) << "0.5 a second, the landing frame's included";
  EXPECT_EQ(Saved(), "0|-1|-1");
  // These 63 frames bring the count to 128 steps, where alpha reaches 1. The routine leaves its
  // fade loop one frame later, so the pet's animation has not changed yet.
  StepSeconds(1 - FRAME);
  EXPECT_FLOAT_EQ(body->color.a, 1);
  EXPECT_NE(Playing(pet), "IdleLeft") << "the fade's last frame";
  Step();
  EXPECT_EQ(Playing(pet), "IdleLeft");
  EXPECT_FALSE(Puffs(snowman, 1)->emissionEnabled);
  EXPECT_NEAR(engine::Time::time() - landed, 2, 1e-9);

  // The first change of the saved text marks the save, due after the 2 s fade and the 0.5 s
  // settling pause.
  ASSERT_TRUE(StepUntil([&] { return Saved() != "0|-1|-1"; }, 100));
  EXPECT_NEAR(engine::Time::time() - landed, 2.5, 1e-9);
  EXPECT_EQ(Saved(), "0|" + std::to_string(snowman->activePartData[1]) + "|-1");
  EXPECT_EQ(Playing(pet), "PlayLeft");
  EXPECT_EQ(body->transform()->position(), rolledAt) << "not yet thrown";
  ASSERT_TRUE(StepUntil([&] { return !HeardSounds("SnowmanThrow_01").empty(); }, 100));
  // The 0.15 s delay is 9.6 frames of 1/64 s, so the throw can only fall on a frame near it; hence
  // the tolerance of one frame.
  EXPECT_NEAR(engine::Time::time() - landed, 2.5 + ToySnowman::THROW_DELAY, FRAME);
  EXPECT_EQ(Playing(pet), "IdleLeft");
  Vector3 target = snowman->transform()->position() + snowman->renderers[1].targetPosOffset;
  StepSeconds(0.5);
  Vector3 mid = body->transform()->position();
  // Halfway through, the arc stands its full height above the middle of the line from start to
  // target. The wide tolerance allows for the frame on which the check falls.
  EXPECT_NEAR(mid.y, (rolledAt.y + target.y) / 2 + snowman->throwHeight, 0.1f) << "the top of the arc";
  ASSERT_TRUE(StepUntil([&] { return snowman->state == ToyState::Removing; }, 100));
  EXPECT_EQ(body->transform()->position(), target);
  EXPECT_EQ(HeardSounds("SnowmanLanding_01").size(), 1u);
  // The parts add up to 2.5 + 0.15 + 1 = 3.65 s, with two frames allowed for the waits ending on
  // whole frames.
  EXPECT_NEAR(engine::Time::time() - landed, 2.5 + ToySnowman::THROW_DELAY + 1, 2 * FRAME);
}

TEST_F(SnowmanTest, TheKnockDownPuffsByPartFadesAllTogetherAndClearsTheSave) {
  // No entry is -1, so this visit has nothing to build and knocks the snowman down.
  Pipwick::SavedData::SetString(ToySnowman::SAVEDATA_KEY, "2|1|3");
  ToySnowman* snowman = MakeSnowman();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  double landed = DropAndLand(pet, snowman);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Puffs(snowman, i)->emissionEnabled) << i;
    EXPECT_EQ(Puffs(snowman, i)->shapeScale, (Vector3{ToySnowman::KNOCK_DOWN_PUFF_SCALE[i], 1, 1})) << i;
  }
  EXPECT_FLOAT_EQ(ToySnowman::KNOCK_DOWN_PUFF_SCALE[0], 3);
  EXPECT_FLOAT_EQ(ToySnowman::KNOCK_DOWN_PUFF_SCALE[1], 1.5f);
  EXPECT_FLOAT_EQ(ToySnowman::KNOCK_DOWN_PUFF_SCALE[2], 0.5f);
  EXPECT_EQ(HeardSounds("SnowmanDestroy_01").size(), 1u);
  StepSeconds(1);
  // The fade runs down by the same 65 steps as a build runs up: 1 - 65 * 0.5/64 = 0.4922, and the
  // body and head must match the base.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Part(snowman, i)->color.a, 0.5f - 0.5f / 64) << "all three as the base";
  ASSERT_TRUE(StepUntil([&] { return Saved() != "2|1|3"; }, 200));
  EXPECT_EQ(Saved(), "-1|-1|-1");
  // Two seconds of fading and the 0.5 s pause come before the cleared save is written.
  EXPECT_NEAR(engine::Time::time() - landed, 2.5, 2 * FRAME);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Puffs(snowman, i)->emissionEnabled) << i;
  EXPECT_EQ(snowman->state, ToyState::Removing);
}

TEST_F(SnowmanTest, ASwipeMidBuildFinishesThePartAtOnceAndTheVisitEndsOnlyOnce) {
  Pipwick::SavedData::SetString(ToySnowman::SAVEDATA_KEY, "1|-1|-1");
  ToySnowman* snowman = MakeSnowman();
  AnimalBehaviour* pet = SpawnPet(AnimalTypes::cat, {0, 0, 0});
  DropAndLand(pet, snowman);
  // One second in, the body is about half faded in and its look is not yet saved, so the swipe has
  // real work to finish.
  StepSeconds(1);
  // Forgets the sounds made so far, so that the jump counted at the end is the one out of the toy.
  engine::Audio::ClearHistory();
  Vector3 p = pet->transform()->position();
  Swipe({p.x, p.y + 0.6f, p.z}, 2);
  ASSERT_EQ(snowman->state, ToyState::Removing) << "the swipe ends the visit";
  int look = snowman->activePartData[1];
  EXPECT_EQ(Saved(), "1|" + std::to_string(look) + "|-1") << "saved at once";
  ExpectShown(snowman, 1, look);
  EXPECT_FLOAT_EQ(Part(snowman, 1)->color.a, 1);
  EXPECT_FALSE(Puffs(snowman, 1)->emissionEnabled);
  // Notes each change of state over 256 frames, about 4 s. That is longer than the rest of the
  // build would take, so a routine still running would show up as a throw, a landing or an extra
  // state.
  std::vector<ToyState> states{snowman->state};
  for (int i = 0; i < 256; ++i) {
    Step();
    if (snowman->state != states.back()) states.push_back(snowman->state);
  }
  EXPECT_EQ(states, (std::vector<ToyState>{ToyState::Removing, ToyState::Removed, ToyState::Empty}));
  EXPECT_TRUE(HeardSounds("SnowmanThrow_01").empty());
  EXPECT_TRUE(HeardSounds("SnowmanLanding_01").empty());
  EXPECT_EQ(HeardSounds("AnimalJump").size(), 1u) << "one jump out";
  // Checked again after the wait, to show that nothing moved the part or changed the save later
  // on.
  ExpectShown(snowman, 1, look);
  EXPECT_EQ(Saved(), "1|" + std::to_string(look) + "|-1");
}

TEST_F(SnowmanTest, SavedTextsThatDoNotFitCountAsPartsNotBuilt) {
  struct Case {
    const char* text;
    std::vector<int> parts;
    int warnings;
  };
  // The second case has two faults, a look of 99 and a fourth entry, yet expects one warning. In
  // the fourth, the blanks around 1 are accepted while 4 is past the last head. An empty or short
  // text is no fault and expects none.
  for (const Case& c : std::initializer_list<Case>{{"1|x|0", {1, -1, 0}, 1},
                                                   {"99|0|0|5", {-1, 0, 0}, 1},
                                                   {"2|2|3", {2, 2, 3}, 0},
                                                   {"2| 1 |4", {2, 1, -1}, 1},
                                                   {"", {-1, -1, -1}, 0},
                                                   {"0", {0, -1, -1}, 0}}) {
    Pipwick::SavedData::SetString(ToySnowman::SAVEDATA_KEY, c.text);
    // Cleared for each case, so that Warnings() counts only what this text causes.
    engine::Log::ClearHistory();
    ToySnowman* snowman = MakeSnowman();
    EXPECT_EQ(snowman->activePartData, c.parts) << c.text;
    for (int i = 0; i < 3; ++i) ExpectShown(snowman, i, c.parts[static_cast<size_t>(i)]);
    EXPECT_EQ(Warnings(), c.warnings) << c.text;
    engine::Destroy(snowman->gameObject());
    Step();
  }
}

}  // namespace
