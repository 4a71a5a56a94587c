/*
 * Tests clips, sources, the mixer and the global pause by starting sounds, stepping frames and
 * looking at the result. Most tests get their source from Speaker, then compare its state with
 * Audio::Sounding, the voices audible now, and Audio::History, one entry for each sound started. A
 * frame lasts 1/64 s, which floating point holds exactly, so a test can name the very frame on
 * which a clip ends. Tests that need a special clip list switch to a content folder of their own,
 * and TearDown switches back.
 */
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class AudioTest : public testing::EngineFixture {
 protected:
  // The extra text lands right after the component's type, so it must begin with a comma and hold
  // only further members of that JSON object. Each call loads a new scene, so take the returned
  // pointer again after calling it twice.
  AudioSource* Speaker(const std::string& extra = "") {
    LoadScene(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource")" + extra + "}]}]}");
    return FindObjectOfType<AudioSource>();
  }
  // Uses a content folder of the test's own for the duration of one test.
  void UseContent(const std::string& relativePath, const std::string& text) {
    // Saved before the switch, for TearDown to restore. Call this once per test: a second call
    // would save the test's own folder as the root to go back to.
    saved_root_ = Content::Root();
    std::string root = DataFolder() + "/content";
    std::filesystem::create_directories(std::filesystem::path(root + "/" + relativePath).parent_path());
    ASSERT_TRUE(Files::WriteText(root + "/" + relativePath, text));
    Content::SetRoot(root);
  }
  void TearDown() override {
    // Empty means that UseContent did not run, so there is no root to restore.
    if (!saved_root_.empty()) Content::SetRoot(saved_root_);
    EngineFixture::TearDown();
  }
  std::string saved_root_;
};

TEST_F(AudioTest, PackagedClipsHaveNameAndLength) {
  AudioClip intro = AudioClip::Load("Intro_Logo");
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro.name(), "Intro_Logo");
  EXPECT_FLOAT_EQ(intro.length(), 3.2f);

  EXPECT_FALSE(AudioClip::Load("NoSuchClip"));
  EXPECT_TRUE(LogContains("AudioClip: no packaged clip NoSuchClip"));
}

TEST_F(AudioTest, BrokenClipListLeavesNoClipsAndSaysSo) {
  // The list and the outer object are left unclosed, so the whole text fails to parse and even the
  // well-formed first entry is lost.
  UseContent("audio/clips.json", "{\"clips\": [{\"name\": \"Good\", \"length\": 1}, {\"name\": 3}");
  EXPECT_FALSE(AudioClip::Load("Good"));
  EXPECT_TRUE(LogContains("is not valid"));
}

TEST_F(AudioTest, ClipListEntriesWithoutLengthAreSkipped) {
  // This text is valid JSON, so only the entry without a length is dropped and its neighbour still
  // loads.
  UseContent("audio/clips.json", R"({"clips": [{"name": "Good", "length": 1.5}, {"name": "Bad"}]})");
  EXPECT_FLOAT_EQ(AudioClip::Load("Good").length(), 1.5f);
  EXPECT_FALSE(AudioClip::Exists("Bad"));
  EXPECT_TRUE(LogContains("skipping a clip list entry"));
}

TEST_F(AudioTest, ClipPlaysForItsLengthOverPitch) {
  struct Case {
    float pitch;
    int frames;  // frames of 1/64 s until a 0.5 s clip ends
  };
  // The frame count is 0.5 s over the speed, times 64: pitch 2 gives 0.25 s or 16 frames, pitch
  // 0.5 gives 1 s or 64, and -1 runs as fast as 1.
  for (auto [pitch, frames] : std::initializer_list<Case>{{1, 32}, {2, 16}, {0.5f, 64}, {-1, 32}}) {
    AudioSource* s = Speaker();
    s->SetClip(AudioClip::Create("Beep", 0.5f));
    s->SetPitch(pitch);
    s->Play();
    // Checking one frame before the end and again on it catches a clip that ends too early as well
    // as one that ends too late.
    Step(frames - 1);
    EXPECT_TRUE(s->isPlaying()) << pitch;
    Step();
    EXPECT_FALSE(s->isPlaying()) << pitch;
  }
}

TEST_F(AudioTest, LoopingClipWrapsUntilLoopIsSwitchedOff) {
  AudioSource* s = Speaker();
  s->SetClip(AudioClip::Create("Hum", 0.25f));
  s->SetLoop(true);
  s->Play();
  Step(40);  // 0.625 s: two and a half passes
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
  s->SetLoop(false);
  // From 0.125 s it takes 8 frames to reach the end at 0.25 s, so after 7 the clip must still
  // play.
  Step(7);
  EXPECT_TRUE(s->isPlaying());
  Step();
  EXPECT_FALSE(s->isPlaying()) << "ends at the end of the pass it was in";
  EXPECT_EQ(Audio::History().size(), 1u) << "a loop is one voice";
}

TEST_F(AudioTest, DelayedClipCountsAsPlayingButSoundsOnlyAfterItsDelay) {
  AudioSource* s = Speaker();
  s->SetClip(AudioClip::Create("Later", 0.25f));
  s->PlayDelayed(1);
  EXPECT_TRUE(s->isPlaying());
  // The delay of 1 s is 64 frames; after 63 the clip is still waiting and must be neither sounding
  // nor recorded.
  Step(63);
  EXPECT_TRUE(Audio::Sounding().empty());
  EXPECT_TRUE(Audio::History().empty());
  Step();
  ASSERT_EQ(Audio::Sounding().size(), 1u);
  ASSERT_EQ(Audio::History().size(), 1u);
  // The record carries the time at which the sound began, not the time of the PlayDelayed call.
  EXPECT_DOUBLE_EQ(Audio::History()[0].time, 1.0);
  // The 64th frame used up the delay with nothing left over, so the clip still has its full 0.25
  // s, or 16 frames, to play.
  Step(16);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, APausedSourceHoldsItsPlaceAndGoesOnFromItWhenResumed) {
  AudioSource* s = Speaker();
  s->SetClip(AudioClip::Create("Engine", 0.5f));
  s->Pause();
  EXPECT_FALSE(s->isPaused()) << "nothing to hold";
  s->Play();
  Step(8);  // 0.125 s
  s->Pause();
  // One second is twice the clip's length, so a pause that let time through would end the clip
  // here.
  Step(64);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Audio::Sounding().empty()) << "silent while paused";
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // 16 frames add 0.25 s to the held 0.125 s; the 8 frames further down then reach the end at 0.5
  // s.
  Step(16);
  EXPECT_FLOAT_EQ(s->time(), 0.375f);
  EXPECT_EQ(Audio::History().size(), 1u) << "resuming is the same voice, not a new sound";
  Step(8);
  EXPECT_FALSE(s->isPlaying());

  // A clip still waiting for its delay keeps the rest of its wait.
  s->PlayDelayed(0.25f);
  // The delay of 0.25 s is 16 frames. Half of them pass before the pause, so the sound is due on
  // the 8th frame after UnPause.
  Step(8);
  s->Pause();
  Step(64);
  s->UnPause();
  Step(7);
  EXPECT_EQ(Audio::History().size(), 1u);
  Step();
  EXPECT_EQ(Audio::History().size(), 2u);
  // Stop and Play both end a pause.
  s->Pause();
  s->Stop();
  EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioTest, OneShotsPlayOnTopAndStopEndsEverything) {
  AudioSource* s = Speaker(R"(, "volume": 0.5)");
  s->SetClip(AudioClip::Create("Music", 10));
  s->Play();
  s->PlayOneShot(AudioClip::Create("Click", 0.125f), 0.5f);
  EXPECT_EQ(s->clip().name(), "Music") << "a one-shot leaves the clip alone";
  ASSERT_EQ(Audio::Sounding().size(), 2u);
  // Entry 0 is the music and entry 1 the click, whose volume is the source's 0.5 times the scale
  // of 0.5.
  EXPECT_FLOAT_EQ(Audio::History()[1].volume, 0.25f);
  EXPECT_TRUE(Audio::History()[1].oneShot);
  Step(8);
  EXPECT_EQ(Audio::Sounding().size(), 1u) << "the one-shot ended";

  s->PlayOneShot(AudioClip::Create("Click", 0.125f));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Audio::Sounding().empty());
}

TEST_F(AudioTest, OneShotKeepsTheSourcePlayingAfterItsClipEnds) {
  AudioSource* s = Speaker();
  // The source has no clip at all, so isPlaying rests on the one-shot alone, which ends on frame
  // 16 (0.25 s × 64).
  s->PlayOneShot(AudioClip::Create("Click", 0.25f));
  Step(15);
  EXPECT_TRUE(s->isPlaying());
  Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisabledOrInactiveSourcesDoNotPlay) {
  AudioSource* s = Speaker(R"(, "clip": "Intro_Logo")");
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(LogContains("AudioSource::Play: can not play a disabled audio source on Speaker"));

  s->SetEnabled(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "deactivating stops the sound";
}

TEST_F(AudioTest, ReplacingTheClipStopsIt) {
  AudioSource* s = Speaker(R"(, "clip": "Intro_Logo")");
  s->Play();
  s->SetClip(AudioClip::Load("Music_Main"));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeAndPitchAreClamped) {
  AudioSource* s = Speaker();
  s->SetVolume(2);
  EXPECT_FLOAT_EQ(s->volume(), 1);
  s->SetVolume(-1);
  EXPECT_FLOAT_EQ(s->volume(), 0);
  s->SetPitch(5);
  EXPECT_FLOAT_EQ(s->pitch(), 3);
}

TEST_F(AudioTest, MixerVolumesInDecibelsScaleTheirGroups) {
  AudioMixer& mixer = AudioMixer::Main();
  EXPECT_EQ(mixer.name(), "Main");
  // The names and their order come from the packaged mixer, so a change to its exposed groups has
  // to be repeated here.
  EXPECT_EQ(mixer.ExposedParameters(), (std::vector<std::string>{"MusicVolume", "SFXVolume"}));
  struct Case {
    float decibels;
    float gain;
  };
  // -200 is clamped to -80 and so is silent; -20 dB is 10 to the power -1, and -6 dB is 10 to the
  // power -0.3, about 0.501187.
  for (auto [db, gain] : std::initializer_list<Case>{{0, 1}, {-80, 0}, {-200, 0}, {-20, 0.1f}, {-6, 0.501187f}}) {
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", db));
    EXPECT_NEAR(mixer.Gain("Music"), gain, 1e-5) << db;
    EXPECT_FLOAT_EQ(mixer.Gain("SFX"), 1) << "the other group is untouched";
  }
  float value = 0;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
  // The loop's last case left the parameter at -6.
  EXPECT_FLOAT_EQ(value, -6);
  EXPECT_FALSE(mixer.SetFloat("Volume", 0));
  EXPECT_TRUE(LogContains("AudioMixer::SetFloat: no exposed parameter Volume"));
  EXPECT_FLOAT_EQ(mixer.Gain("Nowhere"), 1) << "unknown groups route to the master";
}

TEST_F(AudioTest, MixerStartsAtZeroDecibelsInAFreshProcess) {
  AudioMixer::Main().SetFloat("SFXVolume", -80);
  RestartProcess();
  // Starts away from 0 so that an untouched value can not pass for the expected 0 dB.
  float value = -1;
  ASSERT_TRUE(AudioMixer::Main().GetFloat("SFXVolume", value));
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(AudioTest, MutedGroupIsRecordedWithZeroGain) {
  // Set before the sound starts, because the record takes the gain at that moment. A silent sound
  // is still recorded, which lets a test see that it was started.
  AudioMixer::Main().SetFloat("SFXVolume", -80);
  AudioSource* s = Speaker(R"(, "outputAudioMixerGroup": "SFX")");
  s->PlayOneShot(AudioClip::Create("Click", 0.1f));
  ASSERT_EQ(Audio::History().size(), 1u);
  EXPECT_EQ(Audio::History()[0].group, "SFX");
  EXPECT_FLOAT_EQ(Audio::History()[0].gain, 0);
}

TEST_F(AudioTest, SourcesInsideTemplatesPlayOnAwakeAtTheirPosition) {
  GameObject* go = Instantiate(R"({"objects": [{"name": "Chime", "position": [1.5, 2, 0], "components": [
      {"type": "AudioSource", "clip": "Intro_Logo", "playOnAwake": true, "loop": true, "volume": 0.75,
       "pitch": 1.25, "outputAudioMixerGroup": "Music"}]}]})");
  ASSERT_TRUE(go);
  auto* s = go->GetComponent<AudioSource>();
  // No frame is stepped first: playOnAwake starts the clip from OnEnable while the object is being
  // made. The recorded x of 1.5 also shows that the position is set by then.
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(Audio::History().size(), 1u);
  const PlayedSound& p = Audio::History()[0];
  EXPECT_EQ(p.clip, "Intro_Logo");
  EXPECT_EQ(p.object, "Chime");
  EXPECT_EQ(p.group, "Music");
  EXPECT_FLOAT_EQ(p.volume, 0.75f);
  EXPECT_FLOAT_EQ(p.pitch, 1.25f);
  EXPECT_TRUE(p.loop);
  EXPECT_FLOAT_EQ(p.position.x, 1.5f);
}

TEST_F(AudioTest, UnknownClipOrGroupInContentIsReported) {
  AudioSource* s = Speaker(R"(, "clip": "Missing", "outputAudioMixerGroup": "Voices")");
  EXPECT_FALSE(s->clip());
  EXPECT_TRUE(LogContains("AudioClip: no packaged clip Missing"));
  EXPECT_TRUE(LogContains("AudioSource: unknown mixer group Voices, routed to Master"));
}

TEST_F(AudioTest, LoggingWritesOneLinePerSoundWhenSwitchedOn) {
  AudioSource* s = Speaker();
  // Played with logging still off, to show that a sound writes no line by default.
  s->PlayOneShot(AudioClip::Create("Quiet", 0.1f));
  EXPECT_FALSE(LogContains("Audio: Speaker plays Quiet"));
  Audio::SetLogging(true);
  s->SetPitch(1.5f);
  s->PlayOneShot(AudioClip::Create("Loud", 0.1f));
  EXPECT_TRUE(LogContains("Audio: Speaker plays Loud once (volume 1.00, gain 1.00, pitch 1.500, x 0.00, group Master)"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class AudioPauseTest : public testing::EngineFixture {};

TEST_F(AudioPauseTest, GlobalPauseHoldsEverySourceWhereItIsUntilItEnds) {
  LoadScene(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource"}]}]})");
  auto* source = FindObjectOfType<AudioSource>();
  source->SetClip(AudioClip::Create("Tune", 0.5f));
  source->Play();
  Step(8);  // 0.125 s
  AudioListener::SetPause(true);
  Step(64);
  // The global pause leaves the source's own paused flag alone, so isPlaying stays true here,
  // unlike after AudioSource::Pause.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.125f);
  AudioListener::SetPause(false);
  Step(16);
  EXPECT_FLOAT_EQ(source->time(), 0.375f);
  Step(8);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
