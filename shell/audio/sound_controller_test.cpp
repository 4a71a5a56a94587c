/*
 * Exercises the effect player with the packaged template and with small inline scenes, checking
 * the returned source, the play history, the log and the sound objects present. A flat play is
 * recognised by the shared source, a spatial play or a loop by an object of its own. Objects that
 * may disappear are followed through a `Ref`, which reads as null once its target is destroyed.
 * Frames are stepped before a delayed start, a self-removal or a stopped loop is checked.
 */
#include "shell/audio/sound_controller.h"

#include <set>

#include "engine/audio/audio.h"
#include "engine/random.h"
#include "engine/testing/engine_fixture.h"
#include "shell/audio/sound_source.h"
#include "shell/shell_components.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

class SoundControllerTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
  // Each call loads a new scene, so a second call in one test replaces the player along with the
  // objects of the first scene.
  SoundController* PackagedPlayer() {
    LoadScene(R"({"objects": [{"template": "SoundController"}]})");
    return SoundController::instance();
  }
  // Counts by object name, which leaves out the shared source because its object is named
  // differently.
  static int SoundObjects() {
    int n = 0;
    for (auto* s : engine::FindObjectsOfType<AudioSource>())
      if (s->gameObject()->name() == "SoundObject") n++;
    return n;
  }
};

TEST_F(SoundControllerTest, PackagedTableHasARowWithClipsForEveryEffect) {
  SoundController* player = PackagedPlayer();
  ASSERT_TRUE(player);
  // Must hold before the loop, which would otherwise read past the end of a shorter table.
  // Comparing names row by row then catches a row inserted or dropped in the middle, which would
  // shift later effects onto the wrong clips.
  ASSERT_EQ(player->sounds.size(), static_cast<size_t>(SOUNDS_COUNT));
  for (int i = 0; i < SOUNDS_COUNT; ++i) {
    EXPECT_EQ(player->sounds[i].name, SoundsName(static_cast<Sounds>(i))) << i;
    EXPECT_FALSE(player->sounds[i].clips.empty()) << i;
  }
  // A row with one good and one unknown clip name passes the loop, because the unknown name is
  // merely left out; the log reveals it.
  EXPECT_FALSE(LogContains("no packaged clip"));
}

TEST_F(SoundControllerTest, DrawsTheClipAndThenThePitchFromTheRandomSource) {
  SoundController* player = PackagedPlayer();
  const Sound& row = player->sounds[static_cast<int>(Sounds::AnimalConversation)];
  ASSERT_EQ(row.clips.size(), 3u);
  for (uint64_t seed : {1u, 7u, 42u, 2024u}) {
    // The expected values are drawn first, clip and then pitch, and the seed is set again so that
    // the player draws the same numbers. A player that drew in another order would not match.
    engine::Random::InitState(seed);
    int index = engine::Random::Range(0, 3);
    float pitch = engine::Random::Range(0.95f, 1.05f);
    engine::Random::InitState(seed);
    AudioSource* src = player->PlaySound(Sounds::AnimalConversation);
    ASSERT_EQ(src, player->source.get()) << "flat sounds play on the shared source";
    EXPECT_EQ(Audio::History().back().clip, row.clips[index].name()) << seed;
    EXPECT_FLOAT_EQ(Audio::History().back().pitch, pitch) << seed;
  }
}

TEST_F(SoundControllerTest, EveryClipOfARowIsDrawnAndPitchStaysInRange) {
  SoundController* player = PackagedPlayer();
  std::set<std::string> heard;
  // Each start value lies beyond the opposite end of the pitch range, so the first play replaces
  // both.
  float low = 2, high = 0;
  for (int i = 0; i < 300; ++i) {
    bool spatial = i % 2 == 0;
    player->PlaySound(Sounds::AnimalConversation, 1, spatial, 0);
    const auto& p = Audio::History().back();
    heard.insert(p.clip);
    low = std::min(low, p.pitch);
    high = std::max(high, p.pitch);
  }
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_GE(low, 0.95f);
  EXPECT_LE(high, 1.05f);
  // Below 0.96 and above 1.04 are the outer tenths of the range. The chance that 300 uniform draws
  // miss one of them is 0.9 to the power 300, about 2 in 10^14.
  EXPECT_LT(low, 0.96f);
  EXPECT_GT(high, 1.04f);
}

TEST_F(SoundControllerTest, FlatSoundIsAOneShotAtTheCallersVolume) {
  SoundController* player = PackagedPlayer();
  // The x of 7 and the delay of 3 are passed to show that a flat sound ignores them: the play is
  // in the history without a step, and no object is made.
  AudioSource* src = player->PlaySound(Sounds::ButtonClick, 0.5f, false, 7, 3);
  ASSERT_EQ(src, player->source.get());
  ASSERT_EQ(Audio::History().size(), 1u) << "no delay for flat sounds";
  EXPECT_TRUE(Audio::History()[0].oneShot);
  EXPECT_FLOAT_EQ(Audio::History()[0].volume, 0.5f);
  EXPECT_EQ(Audio::History()[0].group, "SFX");
  EXPECT_EQ(SoundObjects(), 0);
}

TEST_F(SoundControllerTest, SpatialSoundIsAnObjectAtItsXThatRemovesItselfWhenDone) {
  SoundController* player = PackagedPlayer();
  AudioSource* src = player->PlaySound(Sounds::AnimalJump, 0.75f, true, 3.5f);
  ASSERT_TRUE(src);
  EXPECT_NE(src, player->source.get());
  engine::Vector3 at = src->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 3.5f);
  EXPECT_FLOAT_EQ(at.y, 2.2f);
  EXPECT_FLOAT_EQ(at.z, -6);
  EXPECT_FLOAT_EQ(src->volume(), 0.75f) << "the caller's volume applies to positional sounds too";
  EXPECT_TRUE(src->gameObject()->GetComponent<SoundSource>()->canDestroy);
  // Taken before stepping, because `src` itself dangles once the object is destroyed.
  engine::Ref<AudioSource> held(src);
  // A higher pitch shortens the sound, so a 1 s clip at pitch 1.05 lasts about 0.95 s. The two
  // extra frames leave time for the end to be noticed and the object removed.
  StepSeconds(src->clip().length() / src->pitch() + 2 * FRAME);
  EXPECT_FALSE(held) << "gone once its clip ended";
}

TEST_F(SoundControllerTest, DelayedSpatialSoundIsSilentForItsDelay) {
  SoundController* player = PackagedPlayer();
  AudioSource* src = player->PlaySound(Sounds::EggHatch, 1, true, 0, 1);
  engine::Ref<AudioSource> held(src);
  // Read now, while the source is sure to exist.
  float length = src->clip().length() / src->pitch();
  // One frame short of the delay nothing sounds yet, but the object must still be there: silence
  // alone may not remove it.
  StepSeconds(1 - FRAME);
  EXPECT_TRUE(Audio::Sounding().empty());
  EXPECT_TRUE(held);
  Step();
  ASSERT_EQ(Audio::Sounding().size(), 1u);
  EXPECT_EQ(Audio::Sounding()[0].clip, src->clip().name());
  StepSeconds(length + 2 * FRAME);
  EXPECT_FALSE(held);
}

TEST_F(SoundControllerTest, CustomPitchPlaysExactlyThatPitch) {
  SoundController* player = PackagedPlayer();
  // The clip overload makes a sound object at x -2, whereas the effect overload further down uses
  // the shared source.
  AudioSource* src = player->PlaySoundCustomPitch(AudioClip::Load("Pop_01"), 1.3f, 0, -2);
  ASSERT_TRUE(src);
  EXPECT_FLOAT_EQ(src->pitch(), 1.3f);
  EXPECT_FLOAT_EQ(src->volume(), 1) << "the template's volume";
  EXPECT_FLOAT_EQ(src->transform()->position().x, -2);

  AudioSource* flat = player->PlaySoundCustomPitch(Sounds::EggCrack, 0.8f);
  EXPECT_EQ(flat, player->source.get());
  EXPECT_EQ(Audio::History().back().clip, "EggCrack_01") << "always the row's first clip";
  EXPECT_FLOAT_EQ(Audio::History().back().pitch, 0.8f);
}

TEST_F(SoundControllerTest, StoppingALoopStopsTheFirstStartedOfThatEffect) {
  SoundController* player = PackagedPlayer();
  // The two loops differ in `isSpatial` to show that both get an object of their own, whatever the
  // flag says.
  engine::Ref<AudioSource> first(player->PlayLoopSound(Sounds::BathLoop, false, 1, 0.5f));
  engine::Ref<AudioSource> second(player->PlayLoopSound(Sounds::BathLoop, true, 2, 0.5f));
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->loop());
  EXPECT_FLOAT_EQ(first->volume(), 0.5f);
  EXPECT_FLOAT_EQ(first->transform()->position().y, 2.2f) << "always positional";
  EXPECT_FALSE(first->gameObject()->GetComponent<SoundSource>()->enabled());
  StepSeconds(10);
  EXPECT_TRUE(first && second) << "loops never remove themselves";

  player->StopLoopSound(Sounds::DrawLoop);  // not looping: nothing happens
  player->StopLoopSound(Sounds::BathLoop);
  // The list entry goes within the stop call; this step lets the object's destruction take effect.
  Step();
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isPlaying());
  ASSERT_EQ(player->loopingSounds.size(), 1u);
  EXPECT_EQ(player->loopingSounds[0].identifier, "BathLoop");
}

TEST_F(SoundControllerTest, BareClipLoopHasNoNameToStopItBy) {
  SoundController* player = PackagedPlayer();
  engine::Ref<AudioSource> loop(player->PlayLoopSound(AudioClip::Load("PlantWatering_01"), true, 0, 1));
  ASSERT_TRUE(loop);
  EXPECT_EQ(player->loopingSounds.back().identifier, "");
  // An effect named like the clip is asked to stop. Clip names play no part in the lookup, so the
  // loop plays on.
  player->StopLoopSound(Sounds::PlantWatering);
  Step();
  EXPECT_TRUE(loop) << "only its owner can stop it";
}

// The effect table is checked: a missing row or a row without clips plays nothing and says so once.
TEST_F(SoundControllerTest, EffectWithoutARowOrClipsPlaysNothing) {
  // The two rows give one effect with a clip and one without, and leave other effects past the end
  // of the table. Source and template are both present, so a null result comes from the table
  // check.
  LoadScene(R"({"objects": [{"id": "p", "name": "Player", "components": [
      {"type": "AudioSource"},
      {"type": "SoundController", "source": {"ref": "p"}, "soundPrefab": {"template": "SoundObject"},
       "sounds": [{"name": "AnimalConversation", "clips": ["AnimalConversation_01"]},
                  {"name": "AnimalInLove", "clips": []}]}]}]})");
  SoundController* player = SoundController::instance();
  ASSERT_TRUE(player);
  struct Case {
    Sounds sound;
    const char* line;
  };
  // The cast of -3 reaches the lower bound check; having no name, it appears in the log as its
  // number.
  for (auto [sound, line] : std::initializer_list<Case>{
           {Sounds::NotificationOn, "SoundController::PlaySound: the effect table has no row for NotificationOn"},
           {Sounds::AnimalInLove, "SoundController::PlaySound: the row for AnimalInLove has no clips"},
           {static_cast<Sounds>(-3), "SoundController::PlaySound: the effect table has no row for -3"}}) {
    // Cleared for each case, so that the size check counts the lines of this one call.
    engine::Log::ClearHistory();
    EXPECT_EQ(player->PlaySound(sound, 1, true, 0), nullptr) << line;
    EXPECT_EQ(engine::Log::History().size(), 1u) << line;
    EXPECT_TRUE(LogContains(line)) << line;
  }
  // The loop and custom-pitch overloads go through the same row check and must likewise leave no
  // play, object or loop entry behind.
  EXPECT_EQ(player->PlayLoopSound(Sounds::AnimalInLove, true, 0, 1), nullptr);
  EXPECT_EQ(player->PlaySoundCustomPitch(Sounds::NotificationOn, 1), nullptr);
  EXPECT_TRUE(Audio::History().empty());
  EXPECT_EQ(SoundObjects(), 0);
  EXPECT_TRUE(player->loopingSounds.empty());
  EXPECT_TRUE(player->PlaySound(Sounds::AnimalConversation)) << "rows that exist still play";
}

TEST_F(SoundControllerTest, MissingTemplateOrEmptyClipsPlayNothing) {
  // The shared source is set but the template is not, so only spatial plays are bound to fail for
  // lack of it.
  LoadScene(R"({"objects": [{"id": "p", "name": "Player", "components": [
      {"type": "AudioSource"}, {"type": "SoundController", "source": {"ref": "p"}}]}]})");
  SoundController* player = SoundController::instance();
  EXPECT_EQ(player->PlaySound(AudioClip::Load("Pop_01"), 1, true, 0), nullptr);
  EXPECT_TRUE(LogContains("SoundController::PlaySound: no sound-object template"));
  // An empty list is refused before an index is drawn, since there would be none to draw.
  EXPECT_EQ(player->PlaySound(std::vector<AudioClip>{}), nullptr);
  EXPECT_TRUE(LogContains("SoundController::PlaySound: no clips to choose from"));
  EXPECT_EQ(player->PlaySound(AudioClip()), nullptr);
}

TEST_F(SoundControllerTest, EachSceneHasItsOwnPlayer) {
  engine::Ref<SoundController> first(PackagedPlayer());
  engine::Ref<AudioSource> loop(first->PlayLoopSound(Sounds::FootballCrowdLoop, true, 0, 1));
  SoundController* second = PackagedPlayer();
  EXPECT_FALSE(first) << "the old scene's player is gone";
  // Also shows that the old player's destruction did not clear the new one's registration.
  EXPECT_EQ(SoundController::instance(), second);
  EXPECT_FALSE(loop) << "running loops die with their scene";
}

}  // namespace
