/*
 * Drives the music player through scene loads and stepped frames, then checks its source, its
 * public fields, the play history and the log. Each test begins with `Player`, and a second
 * `Player` call within a test stands for a scene change, after which the first instance is still
 * the one in use. `Step` and `StepSeconds` move the volume fade and let clips run out, so the
 * order of plays, steps and checks matters.
 */
#include "shell/audio/music_controller.h"

#include "engine/audio/audio.h"
#include "engine/testing/engine_fixture.h"
#include "shell/shell_components.h"

namespace {

using engine::AudioClip;

class MusicControllerTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
  // Returns the surviving instance, not necessarily the copy that this load created: on a second
  // call in one test it is the earlier player, so pointers taken before the load still hold.
  MusicController* Player(const std::string& scene = "Start") {
    LoadScene(R"({"objects": [{"template": "MusicController"}]})", scene);
    return MusicController::instance();
  }
  // Empty both without a player and when the source has stopped, so a clip that ended after one
  // pass reads as silence.
  static std::string Playing() {
    auto* m = MusicController::instance();
    return m && m->sourceMusic->isPlaying() ? m->sourceMusic->clip().name() : "";
  }
  static float Volume() { return MusicController::instance()->sourceMusic->volume(); }
  // Steps frames until the volume stops changing or `seconds` have passed; returns the lowest and highest
  // volume seen.
  std::pair<float, float> Watch(double seconds) {
    // Both start values lie outside the volumes the player uses, so the first step replaces them.
    float low = 10, high = -10;
    for (double t = 0; t < seconds; t += FRAME) {
      Step();
      low = std::min(low, Volume());
      high = std::max(high, Volume());
    }
    return {low, high};
  }
};

TEST_F(MusicControllerTest, FirstMusicRisesFromSilenceToItsFullVolumeAndNoHigher) {
  MusicController* music = Player();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->track, Track::None);
  music->PlayMainSoundtrack();
  EXPECT_EQ(Playing(), "Music_Main");
  // `targetTrack` starts as Track1; the call sets it to `track`, still None, and with the two
  // equal there is no change to dip for.
  EXPECT_EQ(music->targetTrack, Track::None) << "the main music asks for the sounding track";
  Step();
  EXPECT_FLOAT_EQ(Volume(), static_cast<float>(FRAME));
  StepSeconds(0.5);
  EXPECT_LT(Volume(), 0.6f);
  // Without the clamp the volume would pass 1.5 by the end of this second, so the highest value
  // seen proves the cap.
  auto [low, high] = Watch(1);
  EXPECT_FLOAT_EQ(high, 0.6f) << "clamped at the full music volume";
  EXPECT_FLOAT_EQ(Volume(), 0.6f);
  EXPECT_TRUE(music->sourceMusic->loop());
}

TEST_F(MusicControllerTest, TrackChangeStartsAtOnceDipsToSilenceAndRisesAgain) {
  MusicController* music = Player();
  music->PlayMainSoundtrack();
  StepSeconds(1);
  music->PlayJumperSoundtrack();
  EXPECT_EQ(Playing(), "Music_Jumper") << "the new clip starts at once";
  EXPECT_FLOAT_EQ(Volume(), 0.6f) << "at the old volume";
  EXPECT_EQ(music->targetTrack, Track::Jumper);
  // Falling from 0.6 at 1 per second takes 0.6 s; the extra frame leaves room for the step that
  // reaches zero.
  auto [low, high] = Watch(0.6 + FRAME);
  EXPECT_FLOAT_EQ(low, 0) << "the dip ends at silence, not below";
  EXPECT_EQ(music->track, Track::Jumper);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Volume(), 0.6f);
}

TEST_F(MusicControllerTest, MainMusicNeverDips) {
  MusicController* music = Player();
  music->PlayJumperSoundtrack();
  // Lets Jumper settle at full volume first; otherwise an unchanged 0.6 after the switch would
  // prove nothing.
  StepSeconds(2);
  ASSERT_EQ(music->track, Track::Jumper);
  music->PlayMainSoundtrack();
  // One step is enough, since a dip would already have lowered the volume by one frame's length.
  Step();
  EXPECT_FLOAT_EQ(Volume(), 0.6f);
  EXPECT_EQ(Playing(), "Music_Main");
}

TEST_F(MusicControllerTest, MusicSurvivesSceneLoadsWithOnePlayerPerGame) {
  engine::Ref<MusicController> first(Player("Start"));
  first->PlayMainSoundtrack();
  StepSeconds(2);
  Player("Game");  // the next scene brings its own copy
  // Gives the new copy's self-destruction time to take effect before objects are counted, and
  // accounts for the extra FRAME in the clip time below.
  Step();
  EXPECT_EQ(MusicController::instance(), first.get());
  EXPECT_EQ(engine::FindObjectsOfType<MusicController>().size(), 1u);
  EXPECT_EQ(Playing(), "Music_Main");
  EXPECT_FLOAT_EQ(first->sourceMusic->time(), 2 + static_cast<float>(FRAME)) << "not restarted";
  EXPECT_EQ(engine::Audio::History().size(), 1u);
}

TEST_F(MusicControllerTest, BasketballClipsPlayInTurnAndWrap) {
  MusicController* music = Player();
  std::vector<std::string> heard;
  // Four plays over three clips use indexes 0, 1, 2 and then 0 again.
  for (int i = 0; i < 4; ++i) {
    music->PlayBasketballSoundtrack();
    heard.push_back(Playing());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Music_Basketball_01", "Music_Basketball_02", "Music_Basketball_03",
                                             "Music_Basketball_01"}));
  EXPECT_EQ(music->targetTrack, Track::Basketball);
}

TEST_F(MusicControllerTest, StingerPlaysOnceThenTheNextBasketballClipLoops) {
  MusicController* music = Player("Basketball");
  music->PlayBasketballSoundtrack();
  StepSeconds(1);
  music->PlayBasketballOther(0);
  EXPECT_EQ(Playing(), "Stinger_Basketball_01");
  EXPECT_EQ(music->targetTrack, Track::BasketballOther01);
  EXPECT_FALSE(music->sourceMusic->loop());
  EXPECT_TRUE(music->trackPending);
  // The source is probed one frame before and one frame after the 3.5 s mark, so the hand-over
  // must fall between the two checks.
  StepSeconds(3.5 - FRAME);
  EXPECT_EQ(Playing(), "Stinger_Basketball_01");
  StepSeconds(2 * FRAME);
  // The first play used clip 01 and moved the turn on; the stinger takes no turn, so 02 follows.
  EXPECT_EQ(Playing(), "Music_Basketball_02");
  EXPECT_TRUE(music->sourceMusic->loop());
  EXPECT_FALSE(music->trackPending);
  music->PlayBasketballOther(1);
  EXPECT_EQ(music->targetTrack, Track::BasketballOther02);
}

// A stinger cut short by leaving the game must not stop the next scene's music after one pass, nor bring
// basketball music into it.
TEST_F(MusicControllerTest, StingerStateDoesNotLeakIntoTheNextScenesMusic) {
  MusicController* music = Player("Basketball");
  // A two-second clip makes the ten seconds below cover several passes; with looping left off by
  // the stinger, it would have fallen silent after the first.
  music->tracks = {AudioClip::Create("ShortMain", 2)};
  music->PlayBasketballSoundtrack();
  music->PlayBasketballOther(1);
  Player("Game");
  music->PlayMainSoundtrack();
  EXPECT_FALSE(music->trackPending);
  EXPECT_TRUE(music->sourceMusic->loop());
  StepSeconds(10);
  EXPECT_EQ(Playing(), "ShortMain") << "the main music loops on";
}

TEST_F(MusicControllerTest, StingerEndingInASceneWithoutMusicBringsNoBasketballMusic) {
  MusicController* music = Player("Basketball");
  music->PlayBasketballOther(0);
  // No play call follows this load, so the load alone has to drop the pending return. Five seconds
  // outlast the 3.5 s stinger.
  Player("Drawing");
  StepSeconds(5);
  EXPECT_EQ(Playing(), "");
  EXPECT_FALSE(music->trackPending);
}

TEST_F(MusicControllerTest, FootballLayersByIntensity) {
  MusicController* music = Player();
  music->PlayFootballSoundtrackLayer(2);
  EXPECT_EQ(Playing(), "Music_Football_Intensity_2");
  EXPECT_EQ(music->targetTrack, Track::Football);
  music->PlayFootballSoundtrackLayer(3);
  EXPECT_TRUE(LogContains("MusicController::PlayFootballSoundtrackLayer: no clip 3 in football"));
  EXPECT_EQ(Playing(), "Music_Football_Intensity_2") << "a missing layer changes nothing";
  music->PlayBubbleShooterSoundtrack();
  EXPECT_EQ(Playing(), "Music_BubbleShooter");
  EXPECT_EQ(music->targetTrack, Track::BubbleShooter);
}

TEST_F(MusicControllerTest, MusicRunsOnTheMusicGroup) {
  MusicController* music = Player();
  music->PlayMainSoundtrack();
  // No frame is stepped before this check, so the play must be recorded within the call itself.
  ASSERT_EQ(engine::Audio::History().size(), 1u);
  EXPECT_EQ(engine::Audio::History()[0].group, "Music");
  EXPECT_TRUE(engine::Audio::History()[0].loop);
}

}  // namespace
