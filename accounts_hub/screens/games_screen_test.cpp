/*
 * Exercises the screen that shows one game in detail, from its opening slide to the unloading of
 * its scene. The tests fill the game catalogue, open the screen on one game and step the frames
 * themselves, so slides, downloads and scene loads advance only when a test lets them. The
 * catalogue and the current game are static state shared with the screen, and the checks compare
 * game pointers, not copies. Pictures come from scripted web replies, and opened store addresses
 * are read back from a simulated browser. The catalogue has to be filled before the screen opens,
 * because browsing walks through it.
 */
#include <gtest/gtest.h>

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/subscription_image_loader.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/released_games_grid.h"
#include "accounts_hub/screens/subscription_game_data.h"
#include "accounts_hub/screens/subscription_games_screen_manager.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "accounts_hub/testing/picture_server.h"
#include "accounts_hub/ui/hub_widgets.h"
#include "accounts_hub/video/fullscreen_video_popup.h"
#include "engine/device.h"
#include "engine/http.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"
#include "engine/ui/rect_transform.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"
#include "platform/pipwick_inappbrowser/simulated_browser_library.h"

namespace Pipwick::SubscriptionUI {
namespace {

using accounts_hub::testing::PictureServer;
using engine::testing::ScriptedReply;
using Games = std::vector<std::shared_ptr<SubscriptionGameData>>;

// Puts the number into the title and into each address, so a check can tell which game a text or
// request belongs to: Raw(1) gives "Game 1", main1.png and game1.mp4. Both pictures share the
// prefix that SetUp answers; the colours are the same for all numbers.
SubscriptionScreenRawGameData Raw(int i) {
  SubscriptionScreenRawGameData r;
  r.popup_title = "Game " + std::to_string(i);
  r.popup_color = "#445566";
  r.card_color_dark = "#112233";
  r.main_image_url = "https://pics.invalid/main" + std::to_string(i) + ".png";
  r.thumbnail_url = "https://pics.invalid/thumb" + std::to_string(i) + ".png";
  r.video_url = "https://video.invalid/game" + std::to_string(i) + ".mp4";
  r.store_url = "https://store.invalid/game" + std::to_string(i);
  return r;
}

// Stands in for the hub page with two objects: the image loader that the games need for their
// pictures, and a root that the games screen hides and shows again.
class GamesScreenTest : public accounts_hub::testing::HubDataFixture {
 protected:
  void SetUp() override {
    HubDataFixture::SetUp();
    SavedData::Init();
    // The reply is registered by address prefix, so main pictures and thumbnails of all games
    // receive the same 4 by 4 PNG. It has to be in place before a game asks for a picture.
    const auto png = PictureServer::Png(4, 4);
    Web().On("https://pics.invalid/", ScriptedReply::Ok(std::string(png.begin(), png.end())));
    LoadScene(R"({"objects": [{"template": "SubscriptionImageLoader"},
                  {"name": "HubRoot", "components": [{"type": "SubscriptionScreenRoot"}]}]})",
              "Subscription_Screen");
    // Looked up once while the object is active and then kept, since a test still asks about it
    // after the screen has hidden it.
    hubRoot = engine::GameObject::Find("HubRoot");
  }
  engine::Ref<engine::GameObject> hubRoot;
  // Waits until no image is loading, no write is pending and no request is in flight, at three
  // checks in a row. One idle reading is not enough, because it can fall between the end of one
  // stage and the start of the next. A busy check sets the count back to 0: idle, idle, busy,
  // idle, idle, idle succeeds at the sixth check. Returns false if that never happens within the
  // step limit.
  bool Settle() {
    int quiet = 0;
    return StepUntil([&quiet] {
      const bool now = SubscriptionImageLoader::loading_images().empty() && SubscriptionImageLoader::PendingWrites() == 0 &&
                       engine::WebRequest::InFlight() == 0;
      quiet = now ? quiet + 1 : 0;
      return quiet >= 3;
    });
  }
  // Replaces the catalogue with games numbered 0 to n - 1 and returns the released ones. These are
  // the shared objects the screen itself uses, so changing an address through the returned list
  // changes what a button does.
  Games Catalogue(int n) {
    std::vector<SubscriptionScreenRawGameData> raw;
    for (int i = 0; i < n; ++i) raw.push_back(Raw(i));
    SubscriptionGameDataManager::Init(raw);
    return SubscriptionGameDataManager::GetReleasedGamesData();
  }
  // Opening only starts a scene load, so this polls for the screen object. The result is null when
  // it does not appear within the step limit, which is why callers assert on it before use.
  SubscriptionGamesScreenManager* Open(const std::shared_ptr<SubscriptionGameData>& game) {
    SubscriptionGamesScreenManager::OpenScreen(game);
    SubscriptionGamesScreenManager* screen = nullptr;
    StepUntil([&] { return (screen = engine::FindObjectOfType<SubscriptionGamesScreenManager>()) != nullptr; }, 100);
    // The step has zero length: the screen's start runs, but no slide time passes, so a test can
    // still see the starting position.
    Step(1, 0.0);  // its start
    return screen;
  }
  engine::GameObject* HubRoot() { return hubRoot.get(); }
};

TEST_F(GamesScreenTest, SlidesInThenHidesTheHubPageAndClosingShowsItAtOnce) {
  Games games = Catalogue(3);
  SubscriptionGamesScreenManager* screen = Open(games[1]);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->titleText->text, "Game 1");
  // The slide starts more than two screen heights below its place: with a height of 1000 the
  // offset would be -2100.
  EXPECT_FLOAT_EQ(screen->holderRectTransform->anchoredPosition.y, -2.1f * engine::Screen::height());
  // Two frames of 0.125 seconds bring the slide to 0.25 seconds; the same call below brings it to
  // 0.5, where it is complete and the hub page may be hidden.
  StepSeconds(0.25, 0.125);
  EXPECT_TRUE(HubRoot()->activeSelf()) << "still sliding";
  StepSeconds(0.25, 0.125);
  EXPECT_FALSE(HubRoot()->activeSelf()) << "in place: the hub page is hidden";
  SubscriptionGamesScreenManager::OpenScreen(games[0]);
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), games[1]) << "a second open is ignored";
  // The hub page has to return before the screen slides away, or the player would see nothing
  // behind it. No step is taken between the call and the check, so this must happen inside Close
  // itself.
  screen->Close();
  EXPECT_TRUE(HubRoot()->activeSelf()) << "shown at once";
  StepSeconds(1);
  EXPECT_EQ(engine::FindObjectOfType<SubscriptionGamesScreenManager>(), nullptr) << "the scene is unloaded";
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), games[1]) << "the current game outlives the screen";
}

TEST_F(GamesScreenTest, NextAndPreviousWrapAlsoFromAGameNotInTheList) {
  Games games = Catalogue(3);
  SubscriptionGamesScreenManager* screen = Open(games[2]);
  ASSERT_NE(screen, nullptr);
  struct Move {
    bool next;
    int expected;
  };
  // With three games the moves run 2 to 0, 0 to 2, 2 to 1 and 1 to 2, so both ends wrap once. The
  // current game changes inside the click, while the title is checked only after half a second of
  // frames.
  for (const Move& m : {Move{true, 0}, Move{false, 2}, Move{false, 1}, Move{true, 2}}) {
    if (m.next) screen->NextGameButtonClicked();
    else screen->PreviousGameButtonClicked();
    EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), games[m.expected]);
    StepSeconds(0.5, 0.125);
    EXPECT_EQ(screen->titleText->text, "Game " + std::to_string(m.expected));
  }
  // A game outside the catalogue has no position to count from: next goes to the first game and
  // previous to the last. It is set again before the second click because the first click replaced
  // it.
  auto stranger = std::make_shared<SubscriptionGameData>(Raw(9));
  SubscriptionGamesScreenManager::SetCurrentGameData(stranger);
  screen->NextGameButtonClicked();
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), games[0]);
  SubscriptionGamesScreenManager::SetCurrentGameData(stranger);
  screen->PreviousGameButtonClicked();
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), games[2]);
  // A negative index has to be brought back into range: with three games, -1 + 3 is 2 and -4 + 6
  // is 2. The plain C++ remainder of -4 by 3 would be -1.
  EXPECT_EQ(screen->GetCircularIndexOfGameDataList(-1), 2);
  EXPECT_EQ(screen->GetCircularIndexOfGameDataList(-4), 2);
}

TEST_F(GamesScreenTest, NeighboursAreLoadedAndGamesTwoStepsAwayReleased) {
  for (int n : {3, 4, 5}) {
    Games games = Catalogue(n);
    // All main pictures are loaded before the screen opens, so a missing one afterwards was
    // released by the screen and not merely never requested.
    for (auto& g : games) g->LoadMainImage();
    ASSERT_TRUE(Settle());
    SubscriptionGamesScreenManager* screen = Open(games[0]);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Settle());
    std::vector<bool> inMemory;
    for (auto& g : games) inMemory.push_back(g->MainImage() != nullptr);
    // From game 0 the neighbours are game 1 and the last game. With three games that covers the
    // whole list; with four, game 2 is two steps away in both directions; with five, games 2 and 3
    // are.
    std::vector<bool> expected(n, true);
    if (n == 4) expected[2] = false;
    if (n == 5) expected[2] = expected[3] = false;
    EXPECT_EQ(inMemory, expected) << n << " released games";
    ASSERT_NE(screen->heroImage->texture, nullptr) << "the hero shows the main picture";
    screen->Close();
    StepSeconds(1);
    for (auto& g : games) EXPECT_EQ(g->MainImage(), nullptr) << "the screen releases every picture when it goes";
    // The next count starts from a newly loaded hub scene with its own image loader.
    LoadScene(R"({"objects": [{"template": "SubscriptionImageLoader"},
                  {"name": "HubRoot", "components": [{"type": "SubscriptionScreenRoot"}]}]})",
              "Subscription_Screen");
  }
}

// An empty catalogue gives no index to wrap to, so the lookup answers -1 and both buttons leave
// the current game as it is. The screen itself still opens on the game it was handed.
TEST_F(GamesScreenTest, WithNoReleasedGamesBrowsingDoesNothing) {
  Catalogue(0);
  auto stranger = std::make_shared<SubscriptionGameData>(Raw(9));
  SubscriptionGamesScreenManager* screen = Open(stranger);
  ASSERT_NE(screen, nullptr);
  screen->NextGameButtonClicked();
  screen->PreviousGameButtonClicked();
  EXPECT_EQ(SubscriptionGamesScreenManager::CurrentGameData(), stranger);
  EXPECT_EQ(screen->GetCircularIndexOfGameDataList(1), -1);
}

TEST_F(GamesScreenTest, ThePicturesOfAnUnreachableServerStayEmptyAndFramesGoOn) {
  // Covers two error statuses and a successful reply whose body is not an image; all three have to
  // end the same way. Settling also shows that a failed picture leaves nothing in flight.
  for (auto reply : {ScriptedReply::Status(503), ScriptedReply::Ok("garbage"), ScriptedReply::Status(404)}) {
    Web().On("https://pics.invalid/", reply);
    Games games = Catalogue(2);
    SubscriptionGamesScreenManager* screen = Open(games[0]);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screen->heroImage->texture, nullptr);
    // Zero alpha matters here, since an image without a texture would otherwise be drawn as a
    // plain rectangle.
    EXPECT_EQ(screen->heroImage->color, (engine::Color{0, 0, 0, 0})) << "the hero stays transparent";
    EXPECT_EQ(screen->videoThumbnailImage->texture, nullptr);
    EXPECT_EQ(engine::GameObject::Find("WarningHeaderPopup"), nullptr) << "no message";
    screen->Close();
    StepSeconds(1);
  }
  const auto png = PictureServer::Png(4, 4);
  Web().On("https://pics.invalid/", ScriptedReply::Ok(std::string(png.begin(), png.end())));
  // The new games carry the same picture addresses that failed in the rounds above, so this also
  // shows that a failure is not remembered for an address.
  Games games = Catalogue(2);
  SubscriptionGamesScreenManager* screen = Open(games[0]);
  ASSERT_TRUE(Settle());
  EXPECT_NE(screen->heroImage->texture, nullptr) << "once the server answers, the next opening shows the pictures";
  EXPECT_EQ(screen->heroImage->color, (engine::Color{1, 1, 1, 1}));
}

// A web address opens directly for a signed-in user and only after the gate for others; other
// schemes open nothing. The gate counts from 2026, so 1990 gives 36 and passes while 2020 gives 6
// and fails.
TEST_F(GamesScreenTest, TheStoreButtonOverSignInGateAndScheme) {
  AppConfig::info.updated_readable = "3/1/2026";
  struct Case {
    const char* store;
    bool signedIn;
    const char* year;  // typed into the gate, or null when no gate is expected
    const char* opened;
  };
  for (const Case& c : std::initializer_list<Case>{{"https://store.invalid/a", true, nullptr, "https://store.invalid/a"},
                                                   {"javascript:alert(1)", true, nullptr, ""},
                                                   {"intent://x", false, nullptr, ""},
                                                   {"https://store.invalid/b", false, "1990", "https://store.invalid/b"},
                                                   {"https://store.invalid/c", false, "2020", ""}}) {
    // The browser's record grows over the rounds, so only calls after this count belong to the
    // current row.
    size_t calls = platform::SimulatedBrowserLibrary::Seen().calls.size();
    Games games = Catalogue(1);
    games[0]->store_url = c.store;
    SubscriptionGamesScreenManager* screen = Open(games[0]);
    ASSERT_NE(screen, nullptr);
    // Set after the screen is open, because the account state that counts is the one at the moment
    // of the click.
    AuthenticationData::set_signed_in(c.signedIn);
    screen->DownloadButtonClicked();
    Step();
    if (c.year) {
      ParentalGateAge::SubscriptionParentalGateScreen* gate = nullptr;
      StepUntil([&] { return (gate = engine::FindObjectOfType<ParentalGateAge::SubscriptionParentalGateScreen>()) != nullptr; }, 200);
      ASSERT_NE(gate, nullptr) << c.store;
      // The fourth digit completes the year and makes the gate answer; no confirm button is
      // pressed.
      for (char d : std::string(c.year)) gate->NumberButtonClicked(d - '0');
    }
    // Calls still under way in the browser library have to finish before the record is read, or an
    // opened address could be missed.
    platform::SimulatedBrowserLibrary::WaitIdle();
    auto seen = platform::SimulatedBrowserLibrary::Seen();
    std::vector<std::string> opened;
    for (size_t i = calls; i < seen.calls.size(); ++i)
      if (seen.calls[i].rfind("openURL", 0) == 0) opened.push_back(seen.calls[i]);
    if (*c.opened) {
      EXPECT_EQ(opened, std::vector<std::string>{std::string("openURL ") + c.opened}) << c.store;
      EXPECT_TRUE(seen.navigationEnabled);
      EXPECT_FALSE(seen.inputHtmlTagsEnabled);
    } else {
      EXPECT_TRUE(opened.empty()) << c.store;
    }
    if (std::string(c.store).rfind("http", 0) != 0) {
      EXPECT_TRUE(LogContains("the store address is not a web address"));
    }
    screen->Close();
    // The closed screen needs time to unload, since opening is ignored while one is still showing
    // and the next row would get the old screen.
    StepSeconds(2);
  }
}

TEST_F(GamesScreenTest, TheVideoThumbnailOpensTheFullScreenVideoOrTheWarning) {
  Games games = Catalogue(2);
  // An address of blanks counts as no video, so the click on this game ends in the warning.
  games[1]->video_url = " ";
  SubscriptionGamesScreenManager* screen = Open(games[0]);
  ASSERT_NE(screen, nullptr);
  screen->VideoThumbnailButtonClicked();
  Step();
  EXPECT_NE(engine::FindObjectOfType<FullscreenVideoPopup>(), nullptr);
  SubscriptionGamesScreenManager::SetCurrentGameData(games[1]);
  screen->VideoThumbnailButtonClicked();
  Step();
  EXPECT_NE(engine::GameObject::Find("WarningHeaderPopup"), nullptr);
  screen->SpecialContentButtonClicked();
  EXPECT_EQ(engine::FindObjectOfType<SpecialContentImagePopup>(), nullptr) << "no special picture yet: nothing";
}

// Through the frame loop: the hub screen's card opens the detail screen, its thumbnail the full-screen
// video, whose end closes it; the store button of a user not signed in goes through the gate.
TEST_F(GamesScreenTest, FromTheHubCardToTheVideoAndTheStoreBehindTheGate) {
  AppConfig::info.updated_readable = "3/1/2026";
  Games games = Catalogue(2);
  // The clip is registered under the game's video address before the popup can ask for it, so
  // playback can start and reach its end.
  engine::VideoPlayer::SetClip(games[0]->video_url, {2, 640, 360, 2, false});
  engine::SceneManager::LoadScene("Subscription_Screen");
  std::vector<SubscriptionGameButtonView*> cards;
  ASSERT_TRUE(StepUntil([&] { return (cards = engine::FindObjectsOfType<SubscriptionGameButtonView>()).size() == 2; }, 100));
  // The order in which objects are found is not relied on; the card is chosen by the game it
  // holds.
  SubscriptionGameButtonView* card = cards[0]->Data == games[0] ? cards[0] : cards[1];
  card->InvokeAction("OnButtonClick");
  SubscriptionGamesScreenManager* screen = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (screen = engine::FindObjectOfType<SubscriptionGamesScreenManager>()) != nullptr; }, 100));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(screen->titleText->text, "Game 0");
  EXPECT_NE(screen->videoThumbnailImage->texture, nullptr) << "the thumbnail arrived";

  screen->InvokeAction("VideoThumbnailButtonClicked");
  FullscreenVideoPopup* popup = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (popup = engine::FindObjectOfType<FullscreenVideoPopup>()) != nullptr; }, 10));
  // Playback has to be seen running first. Otherwise a popup that closed without ever playing
  // would also satisfy the next wait.
  ASSERT_TRUE(StepUntil([&] { return popup && popup->controls.Playing(); }, 200));
  EXPECT_TRUE(StepUntil([] { return engine::FindObjectOfType<FullscreenVideoPopup>() == nullptr; }, 400))
      << "the end of the video closes the popup";

  AuthenticationData::set_signed_in(false);
  screen->InvokeAction("DownloadButtonClicked");
  ParentalGateAge::SubscriptionParentalGateScreen* gate = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (gate = engine::FindObjectOfType<ParentalGateAge::SubscriptionParentalGateScreen>()) != nullptr; }, 200));
  for (char d : std::string("1990")) gate->NumberButtonClicked(d - '0');
  platform::SimulatedBrowserLibrary::WaitIdle();
  EXPECT_EQ(platform::SimulatedBrowserLibrary::Seen().url, games[0]->store_url);
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
