/*
 * Checks that the three maps do not affect each other, that a failed read clears its output, and
 * that values last across scene loads but not across a restart.
 */
#include "shell/session_data.h"

#include "engine/testing/engine_fixture.h"

namespace {

class SessionDataTest : public engine::testing::EngineFixture {};

TEST_F(SessionDataTest, TypesAreIndependentAndUnsetAllClearsEveryType) {
  SessionData::SetInt("k", 1);
  SessionData::SetInt("k", 2);
  SessionData::SetFloat("k", 0.5f);
  SessionData::SetString("k", "text");
  int i = -1;
  float f = -1;
  std::string s;
  ASSERT_TRUE(SessionData::TryGetInt("k", i));
  EXPECT_EQ(i, 2) << "the second value replaces the first";
  ASSERT_TRUE(SessionData::TryGetFloat("k", f));
  EXPECT_FLOAT_EQ(f, 0.5f);
  ASSERT_TRUE(SessionData::TryGetString("k", s));
  EXPECT_EQ(s, "text");
  // `i` holds 2 at this point, so the 0 below proves that the failed read wrote it.
  EXPECT_FALSE(SessionData::TryGetInt("K", i)) << "keys are case-sensitive";
  EXPECT_EQ(i, 0);

  // Erasing a key that was never set must pass quietly.
  SessionData::UnsetInt("absent");
  SessionData::UnsetAll("k");
  EXPECT_FALSE(SessionData::TryGetInt("k", i));
  EXPECT_FALSE(SessionData::TryGetFloat("k", f));
  EXPECT_FALSE(SessionData::TryGetString("k", s));
  EXPECT_EQ(i, 0);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(s, "");
}

TEST_F(SessionDataTest, ValuesCrossSceneLoadsButNotANewProcess) {
  LoadScene(R"({"objects": []})", "First");
  SessionData::SetInt("MinigameSeedPack", 3);
  LoadScene(R"({"objects": []})", "Second");
  int pack = 0;
  ASSERT_TRUE(SessionData::TryGetInt("MinigameSeedPack", pack));
  EXPECT_EQ(pack, 3);
  // The scene loads above left the value in place; only this reset empties the store.
  RestartProcess();
  EXPECT_FALSE(SessionData::TryGetInt("MinigameSeedPack", pack));
}

}  // namespace
