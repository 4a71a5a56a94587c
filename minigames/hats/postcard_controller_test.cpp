#include "minigames/hats/postcard_controller.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/ads_over_time_tracker.h"
#include "engine/audio/audio.h"
#include "engine/files.h"
#include "engine/input_feed.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_types.h"
#include "house/pet_keys.h"
#include "house/world.h"
#include "minigames/hats/panel_selector.h"
#include "minigames/hats/postcard_save.h"
#include "minigames/hats/postcard_stamp.h"
#include "minigames/hats/postcard_sticker.h"
#include "minigames/testing/minigame_fixture.h"
#include "platform/firebase_analytics.h"
#include "shell/effects/lerp_scale.h"

namespace {

using engine::Files;
using engine::FingerEvent;
using engine::InputFeed;
using engine::Vector2;
using minigames::testing::AdEnd;
using Pipwick::SavedData;

class PostcardTest : public minigames::testing::MinigameFixture {
 protected:
  void SetUp() override {
    MinigameFixture::SetUp();
    Placement("purchase_branch", NETWORK, "rv4", "video");
    Placement("decorate_item", NETWORK, "rv5", "video");
    World::recipientAnimalKey.clear();
  }
  void FreshGame() {
    MinigameFixture::TearDown();
    SetUp();
  }
  PostcardController* Game() { return LoadGame<PostcardController>(GamesList::Postcard); }
  static void GrowUp(AnimalTypes kind) { SavedData::SetInt(PetKeys::LifeStage(kind), static_cast<int>(AnimalLifeTypes::Adult)); }
  static Hats& HatOf(PostcardController* game, HatType type) {
    for (Hats& h : game->hatList)
      if (h.type == type) return h;
    ADD_FAILURE() << "no hat " << HatTypeName(type);
    return game->hatList.front();
  }
  static int Heard(const std::string& clip) {
    int n = 0;
    for (auto& s : engine::Audio::History()) n += s.clip == clip;
    return n;
  }
  static std::string HatPath(const char* kind) { return Files::PersistentDataPath() + "/Hat" + kind + ".png"; }
  // Width and height from a PNG file's header; (0, 0) when there is no such file.
  static std::pair<int, int> PngSize(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!Files::ReadBytes(path, bytes) || bytes.size() < 24) return {0, 0};
    auto be = [&](size_t at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
    return {be(16), be(20)};
  }
  static std::vector<std::string> HatFiles() {
    std::vector<std::string> out;
    for (const auto& name : Files::List(Files::PersistentDataPath()))
      if (name.rfind("Hat", 0) == 0) out.push_back(name);
    return out;
  }
  // The screen centre of a strip item.
  static Vector2 At(const PostcardSticker* item) { return engine::RectTransform::FrameOf(item->gameObject()).origin; }
  static Vector2 ScreenOf(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A finger goes down at `from`, moves to `to` in `steps` frames, and stays down unless `lift`.
  void Drag(Vector2 from, Vector2 to, int steps, bool lift = true) {
    InputFeed::Push({FingerEvent::Kind::Down, 0, from});
    Step();
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      InputFeed::Push({FingerEvent::Kind::Move, 0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
      Step();
    }
    Step();  // a still frame: every holder has seen the last move
    if (lift) Lift(to);
  }
  // A tap, and a frame for the piece that held the finger to act on its lift.
  void Tap(Vector2 at) {
    TouchScreen(at);
    Step();
  }
  static void ExpectAt(engine::Vector3 world, Vector2 screen, const char* what) {
    Vector2 s = ScreenOf(world);
    EXPECT_NEAR(s.x, screen.x, 0.01) << what;
    EXPECT_NEAR(s.y, screen.y, 0.01) << what;
  }
  void Lift(Vector2 at) {
    InputFeed::Push({FingerEvent::Kind::Up, 0, at});
    Step(2);
  }
  // Decorating with the free Hat1 (200 × 150 pixels).
  PostcardController* Decorating() {
    PostcardController* game = Game();
    if (!game) return nullptr;
    game->SelectHat(static_cast<int>(HatType::Hat1));
    Step();
    return game;
  }
};

// A 200 × 150 hat gives the hat camera a 384 × 288 target and a picture 341 × 256 pixels; a second hat
// for the same kind replaces that kind's file, and the picture holds what the hat camera saw.
TEST_F(PostcardTest, TheHatPictureIs256PixelsHighAndReplacesTheKindsFile) {
  PostcardController* game = Decorating();
  ASSERT_NE(game, nullptr);
  PostcardSave* save = game->save.get();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->imageWidth, 384);
  EXPECT_EQ(save->imageHeight, 288);
  ASSERT_TRUE(save->cam && save->cam->targetTexture);
  EXPECT_EQ(save->cam->targetTexture->width(), 384);
  EXPECT_EQ(save->cam->targetTexture->height(), 288);
  EXPECT_EQ(save->cam->targetTexture->name, "Render Texture Hat Minigame");
  EXPECT_FLOAT_EQ(save->cam->orthographicSize, 2.88f);

  save->SetAnimalKey("cat");
  ASSERT_TRUE(save->ConvertToImage());
  EXPECT_EQ(PngSize(HatPath("cat")), std::make_pair(341, 256));
  engine::Texture2D first(2, 2);
  std::vector<uint8_t> firstBytes;
  ASSERT_TRUE(Files::ReadBytes(HatPath("cat"), firstBytes));
  ASSERT_TRUE(first.LoadImage(firstBytes));
  EXPECT_EQ(first.GetPixel(170, 128).a, 255) << "the hat covers the picture's middle";
  EXPECT_EQ(first.GetPixel(2, 253).a, 0) << "the corner around the hat is transparent";

  game->BackButtonClick();
  game->SelectHat(static_cast<int>(HatType::Hat2));
  Step();
  save->SetAnimalKey("cat");
  ASSERT_TRUE(save->ConvertToImage());
  std::vector<uint8_t> secondBytes;
  ASSERT_TRUE(Files::ReadBytes(HatPath("cat"), secondBytes));
  EXPECT_NE(secondBytes, firstBytes);
  EXPECT_EQ(PngSize(HatPath("cat")), std::make_pair(341, 256));
  EXPECT_EQ(HatFiles(), std::vector<std::string>{"Hatcat.png"});
}

// A paid hat costs its price each time it is chosen; once the balance no longer covers it, a try plays
// `NotEnough`, sends no event and stays on the choice, and the hat stops pulsing. A free hat sends
// "selected_hat_" + its type number.
TEST_F(PostcardTest, APaidHatCostsItsPriceEveryTimeAndStopsPulsingWhenTheBalanceFallsShort) {
  LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
  engine::DontDestroyOnLoad(engine::GameObject::Find("Firebase"));
  StepSeconds(1);
  ASSERT_TRUE(Pipwick::FirebaseWrapper::is_initialized());
  SavedData::SetInt("Coins", 25);
  PostcardController* game = Game();
  ASSERT_NE(game, nullptr);
  Hats& hat4 = HatOf(game, HatType::Hat4);
  ASSERT_EQ(hat4.priceCoins, 10);
  ASSERT_TRUE(hat4.lerpScale && hat4.price);
  EXPECT_EQ(hat4.price->text, "10");
  EXPECT_EQ(hat4.lerpScale->lerpState, LerpState::Lerp) << "25 coins cover it";
  platform::FirebaseSimulator::ClearEvents();
  auto sent = [] {
    std::vector<std::string> names;
    for (const auto& e : platform::FirebaseSimulator::Events())
      if (e.name.rfind("selected_hat_", 0) == 0) names.push_back(e.name);
    return names;
  };

  for (int expected : {15, 5}) {
    game->SelectHat(static_cast<int>(HatType::Hat4));
    EXPECT_EQ(SavedCoins(), expected);
    EXPECT_EQ(game->postcardGameState, PostcardGameState::Gameplay);
    game->BackButtonClick();
  }
  EXPECT_EQ(Heard("Buy_01"), 2);
  EXPECT_EQ(hat4.lerpScale->lerpState, LerpState::Neutral) << "5 coins no longer cover it";

  game->SelectHat(static_cast<int>(HatType::Hat4));
  EXPECT_EQ(SavedCoins(), 5);
  EXPECT_EQ(Heard("NotEnough_01"), 1);
  EXPECT_EQ(Heard("Buy_01"), 2);
  EXPECT_EQ(game->postcardGameState, PostcardGameState::HatSelection);
  EXPECT_EQ(sent(), (std::vector<std::string>{"selected_hat_3", "selected_hat_3"}));

  game->SelectHat(static_cast<int>(HatType::Hat3));
  EXPECT_EQ(SavedCoins(), 5);
  EXPECT_EQ(sent(), (std::vector<std::string>{"selected_hat_3", "selected_hat_3", "selected_hat_2"}));
}

// Rewarded ads off: every hat and every sticker is open from the start. On: the ad-locked hats and the
// stickers from 5 on are locked, unless a sticker's unlock was saved.
TEST_F(PostcardTest, RewardedAdsOffOpenEveryHatAndSticker) {
  for (bool rewarded : {true, false}) {
    FreshGame();
    settings().rewarded_ads_enabled = rewarded;
    SavedData::SetInt("StickerLocks6", 0);
    PostcardController* game = Game();
    ASSERT_NE(game, nullptr);
    std::vector<bool> hatsLocked, stickersLocked, badges;
    for (const Hats& h : game->hatList) hatsLocked.push_back(h.adLocked);
    for (int i = 0; i < 8; ++i) stickersLocked.push_back(game->IsLocked(i));
    for (int i = 0; i < 8; ++i) badges.push_back(game->stickerButtons[static_cast<size_t>(i)]->adLock->activeSelf());
    const std::vector<bool> hatsOn{false, false, false, false, false, false, true, true, true};
    const std::vector<bool> stickersOn{false, false, false, false, false, true, false, true};
    EXPECT_EQ(hatsLocked, rewarded ? hatsOn : std::vector<bool>(9, false)) << rewarded;
    EXPECT_EQ(stickersLocked, rewarded ? stickersOn : std::vector<bool>(8, false)) << rewarded;
    EXPECT_EQ(badges, stickersLocked) << rewarded;
    EXPECT_EQ(HatOf(game, HatType::Hat7).buyButton->gameObject()->activeSelf(), rewarded) << rewarded;
  }
}

// The strip: a tap drops a sticker at the screen centre, a vertical pull makes one that follows the
// finger, a horizontal drag only scrolls. Stickers lie at −0.01, −0.02, −0.03 from the back; one dropped
// off the hat is removed with its sound.
TEST_F(PostcardTest, TheStripDropsPullsAndScrolls) {
  PostcardController* game = Decorating();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->stickerButtons.size(), 20u);
  const Vector2 centre{960, 540};
  // Items keep their pictures' sizes, at most 192 high: the 120 × 240 sticker 19 shows at 96 × 192.
  EXPECT_EQ(game->stickerButtons[0]->GetComponent<engine::RectTransform>()->sizeDelta, (Vector2{120, 120}));
  EXPECT_EQ(game->stickerButtons[19]->GetComponent<engine::RectTransform>()->sizeDelta, (Vector2{96, 192}));

  Tap(At(game->stickerButtons[0].get()));
  ASSERT_EQ(game->activeStickers.size(), 1u);
  ExpectAt(game->activeStickers[0]->transform()->position(), centre, "a tap drops it at the centre");

  const Vector2 item1 = At(game->stickerButtons[1].get());
  const Vector2 held{item1.x, 600};
  Drag(item1, held, 8, false);
  ASSERT_EQ(game->activeStickers.size(), 2u);
  PostcardStamp* pulled = game->activeStickers[1].get();
  EXPECT_EQ(pulled->state, PostcardStamp::State::DRAG);
  ExpectAt(pulled->transform()->position(), held, "a pulled sticker is under the finger");
  const Vector2 onHat{960, 560};
  Drag(held, onHat, 4, false);
  ExpectAt(pulled->transform()->position(), onHat, "it follows the finger");
  Lift(onHat);
  EXPECT_EQ(pulled->state, PostcardStamp::State::NONE);

  const Vector2 item2 = At(game->stickerButtons[2].get());
  const float before = game->scrollRect->content->anchoredPosition.x;
  Drag(item2, {item2.x - 200, item2.y}, 10);
  EXPECT_EQ(game->activeStickers.size(), 2u) << "a horizontal drag makes no sticker";
  // The drag begins at the first 20-pixel step; the strip follows the 180 pixels after it.
  EXPECT_EQ(game->scrollRect->content->anchoredPosition.x, before - 180);

  Tap(At(game->stickerButtons[0].get()));
  ASSERT_EQ(game->activeStickers.size(), 3u);
  std::vector<float> depths;
  for (auto& s : game->activeStickers) depths.push_back(s->forceZ);
  EXPECT_EQ(depths, (std::vector<float>{-0.01f, -0.02f, -0.03f}));

  // The front sticker is dragged off the hat and let go.
  engine::Ref<PostcardStamp> front = game->activeStickers[2];
  Drag(centre, {1800, 540}, 6);
  EXPECT_FALSE(front) << "destroyed";
  EXPECT_EQ(game->activeStickers.size(), 2u);
  EXPECT_EQ(Heard("DecorateRemoveItem_01"), 1);
}

// The picker lists the adult pets, with the polar bear only once the Christmas gift was collected.
TEST_F(PostcardTest, ThePickerListsTheAdultPets) {
  struct Case {
    const char* name;
    std::vector<AnimalTypes> adults;
    int christmasGift;
    std::vector<std::string> listed;
  };
  for (const auto& [name, adults, gift, listed] : std::initializer_list<Case>{
           {"no adults", {}, 0, {}},
           {"cat and polar bear without the gift", {AnimalTypes::cat, AnimalTypes::polarBear}, 0, {"cat"}},
           {"cat and polar bear with the gift", {AnimalTypes::cat, AnimalTypes::polarBear}, 1, {"cat", "polarBear"}},
           {"only the polar bear without the gift", {AnimalTypes::polarBear}, 0, {}},
       }) {
    FreshGame();
    for (AnimalTypes kind : adults) GrowUp(kind);
    SavedData::SetInt(PetKeys::LifeStage(AnimalTypes::bunny), static_cast<int>(AnimalLifeTypes::Baby));
    SavedData::SetInt("ChristmasGiftCollected", gift);
    PostcardController* game = Decorating();
    ASSERT_NE(game, nullptr) << name;
    game->Send();
    Step();
    auto* picker = game->goSendTo->GetComponent<PanelSelector>();
    ASSERT_NE(picker, nullptr) << name;
    std::vector<std::string> keys;
    for (auto& [key, item] : picker->items) keys.push_back(key);
    EXPECT_EQ(keys, listed) << name;
    EXPECT_EQ(picker->content->transform()->childCount(), static_cast<int>(listed.size())) << name;
  }
}

// The whole way: Hat3, a sticker, `Send`, the cat. The recipient is handed to the house, the hat is
// marked, one picture is written, and the game leaves for the house.
TEST_F(PostcardTest, SendingHat3ToTheCatWritesItsPictureAndLeaves) {
  GrowUp(AnimalTypes::cat);
  PostcardController* game = Game();
  ASSERT_NE(game, nullptr);
  game->SelectHat(static_cast<int>(HatType::Hat3));
  Step();
  Tap(At(game->stickerButtons[0].get()));
  game->Send();
  Step();
  ASSERT_TRUE(game->goSendTo->activeSelf());
  auto* picker = game->goSendTo->GetComponent<PanelSelector>();
  ASSERT_EQ(picker->items.count("cat"), 1u);
  StepSeconds(0.25);
  TouchUi(picker->items["cat"]->gameObject());
  EXPECT_EQ(World::recipientAnimalKey, "cat");
  EXPECT_EQ(game->save->animalKey, "cat");
  EXPECT_EQ(SavedData::GetInt("Selected_hat_Hat3", 0), 1);
  EXPECT_EQ(HatFiles(), std::vector<std::string>{"Hatcat.png"});
  EXPECT_EQ(PngSize(HatPath("cat")), std::make_pair(341, 256));
  EXPECT_TRUE(StepUntilScene("Game"));
}

// No recipient, or a key the catalogue lacks: no file, one log line, and the game still leaves.
TEST_F(PostcardTest, DoneWithoutAKnownRecipientWritesNoHat) {
  for (const char* key : {"", "dodo"}) {
    FreshGame();
    PostcardController* game = Decorating();
    ASSERT_NE(game, nullptr) << key;
    if (*key) {
      game->SendTo(key);
    } else {
      game->Done();
    }
    Step();
    EXPECT_TRUE(HatFiles().empty()) << key;
    EXPECT_TRUE(LogContains("PostcardSave::ConvertToImage: no pet kind for the recipient")) << key;
    EXPECT_TRUE(StepUntilScene("Game")) << key;
  }
}

// A hat write that fails keeps the earlier picture whole, logs one line, and the game still leaves.
TEST_F(PostcardTest, AFailedHatWriteKeepsTheEarlierPicture) {
  const std::vector<uint8_t> earlier{1, 2, 3};
  ASSERT_TRUE(Files::WriteBytes(HatPath("cat"), earlier));
  PostcardController* game = Decorating();
  ASSERT_NE(game, nullptr);
  Files::SetWriteFault([](const std::string& path) { return path.find("Hatcat.png") != std::string::npos; });
  game->SendTo("cat");
  Step();
  Files::SetWriteFault(nullptr);
  std::vector<uint8_t> now;
  ASSERT_TRUE(Files::ReadBytes(HatPath("cat"), now));
  EXPECT_EQ(now, earlier);
  EXPECT_EQ(HatFiles(), std::vector<std::string>{"Hatcat.png"});
  EXPECT_TRUE(LogContains("PostcardSave::ConvertToImage: could not write"));
  EXPECT_TRUE(StepUntilScene("Game"));
}

// Only the sticker's own completed ad unlocks it; one that did not start or did not complete leaves it
// locked with nothing pending, whatever an earlier ad left behind.
TEST_F(PostcardTest, OnlyItsOwnCompletedAdUnlocksASticker) {
  struct Case {
    const char* name;
    AdEnd end;
    bool earlierAd;
    bool unlocked;
  };
  for (auto [name, end, earlierAd, unlocked] : std::initializer_list<Case>{
           {"completed", AdEnd::Completed, false, true},
           {"closed early", AdEnd::NotCompleted, false, false},
           {"not started after an earlier completed ad", AdEnd::NotStarted, true, false},
       }) {
    FreshGame();
    PostcardController* game = Decorating();
    ASSERT_NE(game, nullptr) << name;
    if (earlierAd) {
      NextAd(AdEnd::Completed);
      ASSERT_TRUE(Pipwick::AdServices::ShowAd(Pipwick::AdLocation::KEYWORD_MOVIE_THEATER));
      FinishAd();
    }
    const int counted = Pipwick::AdsOverTimeTracker::rewardedWatched;
    NextAd(end);
    Tap(At(game->stickerButtons[5].get()));
    FinishAd();
    EXPECT_FALSE(game->watchingAd) << name;
    EXPECT_EQ(game->IsLocked(5), !unlocked) << name;
    EXPECT_EQ(game->stickerButtons[5]->adLock->activeSelf(), !unlocked) << name;
    EXPECT_EQ(SavedData::GetInt("StickerLocks5", 1), unlocked ? 0 : 1) << name;
    EXPECT_EQ(Pipwick::AdsOverTimeTracker::rewardedWatched, counted + (unlocked ? 1 : 0)) << name;
    EXPECT_TRUE(game->activeStickers.empty()) << name << ": a locked sticker makes no sticker";
  }
}

// `Send` while a finger holds a sticker only logs.
TEST_F(PostcardTest, SendWhileAStickerIsHeldOnlyLogs) {
  PostcardController* game = Decorating();
  ASSERT_NE(game, nullptr);
  Tap(At(game->stickerButtons[0].get()));
  ASSERT_EQ(game->activeStickers.size(), 1u);
  InputFeed::Push({FingerEvent::Kind::Down, 0, {960, 540}});
  Step(2);
  ASSERT_TRUE(game->activeStickers[0]->touch);
  const int clicks = Heard("ButtonClick_01");
  game->Send();
  EXPECT_FALSE(game->goSendTo->activeSelf());
  EXPECT_TRUE(game->btnSend->activeSelf());
  EXPECT_EQ(Heard("ButtonClick_01"), clicks);
  EXPECT_TRUE(LogContains("_stamp " + game->activeStickers[0]->name() + " has touch _canSend = false"));
  Lift({960, 540});
  game->Send();
  EXPECT_TRUE(game->goSendTo->activeSelf());
}

}  // namespace

namespace {

// The coin counter's button opens the watch-ad popup behind the input blocker and sends its event once per
// install; the popup's close hides both.
TEST_F(PostcardTest, TheCoinsPopupOpensBehindTheBlockerAndTellsOncePerInstall) {
  PostcardController* game = Game();
  ASSERT_NE(game, nullptr);
  for (int round = 0; round < 2; ++round) {
    TouchUi(game->coinsBar->gameObject());
    StepSeconds(1);
    EXPECT_TRUE(Shown(game->watchAdGetCoinsPopup)) << round;
    EXPECT_TRUE(game->inputBlock->activeSelf()) << round;
    TouchUi(game->watchAdGetCoinsPopup->transform()->Find("CloseButton")->gameObject());
    Step();
    EXPECT_FALSE(Shown(game->watchAdGetCoinsPopup)) << round;
    EXPECT_FALSE(game->inputBlock->activeSelf()) << round;
  }
  EXPECT_EQ(SavedData::GetInt("tracked ClickedAddCoins", 0), 1);
}

}  // namespace
