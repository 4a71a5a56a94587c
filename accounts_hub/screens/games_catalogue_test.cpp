/*
 * Tests the hub's game catalogue from raw records to moving screens: records and their pictures,
 * the grid of released games, the carousel of upcoming ones and the badge for new games. Raw
 * records go into SubscriptionGameDataManager first, then a scene built from JSON is loaded whose
 * controllers make their views from that data, so the order matters in each screen test. Pictures
 * come from a scripted network through the image cache, and tests let that work settle before they
 * look at pictures or count requests. Time moves in stepped frames, which lets a test stop just
 * before and just after a deadline.
 */
#include <cmath>
#include <random>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/hub_data/subscription_image_loader.h"
#include "accounts_hub/screens/coming_soon_carousel.h"
#include "accounts_hub/screens/released_games_grid.h"
#include "accounts_hub/screens/subscription_game_data.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "accounts_hub/testing/picture_server.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/text_parsing.h"

namespace Pipwick::SubscriptionUI {
namespace {

using accounts_hub::testing::PictureServer;
using engine::testing::ScriptedReply;
using Games = std::vector<std::shared_ptr<SubscriptionGameData>>;

// Counts log entries over the whole history, so a caller clears the history right before the step
// it measures.
int Lines(const std::string& fragment) {
  int n = 0;
  for (auto& e : engine::Log::History())
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// The number is part of the title and of every picture address, so a request or a label tells
// which game and which picture it belongs to. The colours are readable hex texts and no special
// picture is set; a test changes just the field it is about.
SubscriptionScreenRawGameData Raw(int i, bool coming = false) {
  SubscriptionScreenRawGameData r;
  r.card_title = "Game " + std::to_string(i);
  r.card_subtitle = "Sub " + std::to_string(i);
  r.coming_soon = coming;
  r.card_color_light = "#FFEEDD";
  r.card_color_dark = "#112233";
  r.popup_color = "#445566";
  r.card_icon_url = "https://pics.invalid/icon" + std::to_string(i) + ".png";
  r.promo_image_url = "https://pics.invalid/promo" + std::to_string(i) + ".png";
  r.main_image_url = "https://pics.invalid/main" + std::to_string(i) + ".png";
  r.thumbnail_url = "https://pics.invalid/thumb" + std::to_string(i) + ".png";
  return r;
}

// The picture cache running, pictures answered by the scripted network.
class GamesCatalogueTest : public accounts_hub::testing::HubDataFixture {
 protected:
  // The scripted answer covers every address under the prefix. A test can later give one address
  // an answer of its own, such as a 404, and the others keep the picture.
  void SetUp() override {
    HubDataFixture::SetUp();
    const auto png = PictureServer::Png(4, 4);
    Web().On("https://pics.invalid/", ScriptedReply::Ok(std::string(png.begin(), png.end())));
    LoadScene(R"({"objects": [{"template": "SubscriptionImageLoader"}]})", "PipwickIntro");
  }
  // Runs frames until the picture work has been quiet for three frames in a row (a download waits a frame
  // before it starts, and one waiting for another resumes a frame after it).
  bool Settle() {
    // The counter lives outside the condition so that it survives from frame to frame. One busy
    // frame sets it back: quiet, quiet, busy, quiet counts as 1, and two more quiet frames are
    // needed.
    int quiet = 0;
    return StepUntil([&quiet] {
      const bool now = SubscriptionImageLoader::loading_images().empty() && SubscriptionImageLoader::PendingWrites() == 0 &&
                       engine::WebRequest::InFlight() == 0;
      quiet = now ? quiet + 1 : 0;
      return quiet >= 3;
    });
  }
  static std::vector<SubscriptionScreenRawGameData> Released(int n) {
    std::vector<SubscriptionScreenRawGameData> out;
    for (int i = 0; i < n; ++i) out.push_back(Raw(i));
    return out;
  }
  // A hub page: a vertical scroll view whose content holds the games container (its `ToggleHeight`), the
  // grid of 3 columns of 300 × 400 cells, 20 × 40 apart, padding top 10 and bottom 30, and the show-more
  // control.
  void LoadGrid() {
    // The games must be in the manager before this runs. The container starts at height 0 and the
    // grid is anchored to all its edges, so the grid takes whatever height ToggleHeight gives the
    // container. The scroll view is unrestricted, which lets a test see the page's exact position
    // even when it lies outside the normal scroll range.
    LoadScene(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}], "children": [
        {"id": "scroll", "name": "Page", "components": [{"type": "UI.RectTransform", "sizeDelta": [1000, 1500]},
           {"type": "UI.ScrollRect", "content": {"ref": "content"}, "horizontal": false, "movementType": "Unrestricted"}],
         "children": [{"id": "content", "name": "Content", "components": [{"type": "UI.RectTransform", "sizeDelta": [1000, 3000]}],
           "children": [
             {"id": "container", "name": "GamesContainer", "components": [
                {"type": "UI.RectTransform", "sizeDelta": [1000, 0]}, {"type": "ToggleHeight", "target": {"ref": "container"}, "time": 0.5}],
              "children": [{"id": "grid", "name": "Grid", "components": [
                {"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "UI.GridLayoutGroup", "constraint": "FixedColumnCount", "constraintCount": 3, "cellSize": [300, 400],
                 "spacing": [20, 40], "padding": [0, 0, 10, 30], "childAlignment": "UpperCenter"},
                {"type": "ReleasedSubscriptionGameButtonController", "buttonTemplate": {"template": "Catalogue/SubscriptionGameButton"},
                 "gridLayoutGroup": {"ref": "grid"}, "toggleHeight": {"ref": "container"}, "showMoreLessButtonView": {"ref": "more"}}]}]},
             {"id": "more", "name": "ShowMoreLess", "components": [{"type": "UI.RectTransform"},
                {"type": "ShowMoreLessButtonView", "rootScrollRect": {"ref": "scroll"}, "gamesContainerToggleHeight": {"ref": "container"},
                 "showMoreGroup": {"ref": "moreGroup"}, "showLessGroup": {"ref": "lessGroup"}}],
              "children": [{"id": "moreGroup", "name": "ShowMore"}, {"id": "lessGroup", "name": "ShowLess"}]}]}]}]}]})",
              "Subscription_Screen");
    // Both pointers belong to the scene just loaded, so each call replaces the ones from the scene
    // before.
    grid = engine::GameObject::Find("Grid")->GetComponent<ReleasedSubscriptionGameButtonController>();
    toggle = engine::GameObject::Find("GamesContainer")->GetComponent<ToggleHeight>();
  }
  // Reads each card's own switch, in the order of the games, and not whether the card is inside
  // the visible area.
  std::vector<bool> ShownCards() const {
    std::vector<bool> out;
    for (auto& v : grid->buttonViews) out.push_back(v->gameObject()->activeSelf());
    return out;
  }
  ReleasedSubscriptionGameButtonController* grid = nullptr;
  ToggleHeight* toggle = nullptr;
};

TEST_F(GamesCatalogueTest, RecordsTakeTheCardFieldsAndWhiteForColourTextsThatDoNotRead) {
  struct Case {
    const char* text;
    engine::Color colour;
    int lines;
  };
  // The eight-digit form carries alpha in its last pair: 80 is 128, so alpha is 128 / 255, about
  // 0.5. A text that does not read, such as rgb(1,2,3), gives white and exactly one log line,
  // while a good text logs nothing.
  for (const auto& c : std::initializer_list<Case>{{"#FF0000", {1, 0, 0, 1}, 0},
                                                   {"#00FF0080", {0, 1, 0, 128 / 255.0f}, 0},
                                                   {"", engine::Color::white(), 1},
                                                   {"rgb(1,2,3)", engine::Color::white(), 1}}) {
    SubscriptionScreenRawGameData raw = Raw(1);
    raw.card_color_light = c.text;
    // Cleared before the record is made, because the constructor is what reads the colours and
    // logs.
    engine::Log::ClearHistory();
    SubscriptionGameData data(raw);
    EXPECT_EQ(data.LightCardColor(), c.colour) << c.text;
    EXPECT_EQ(Lines("SubscriptionGameData: card_color_light"), c.lines) << c.text;
  }
  SubscriptionGameData data(Raw(1));
  EXPECT_EQ(data.VideoThumbnailUrl(), "https://pics.invalid/thumb1.png") << "from thumbnail_url";
  EXPECT_EQ(data.DarkCardColor(), (engine::Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}));
  // The answer follows the field as it is now, not as it was at construction. Blanks alone count
  // as no special content, but a blank before other text does not hide it.
  for (auto [special, has] : std::initializer_list<std::pair<const char*, bool>>{{"", false}, {" \t ", false}, {" x", true}}) {
    data.special_image_url = special;
    EXPECT_EQ(data.HasSpecialContent(), has) << '"' << special << '"';
  }
}

TEST_F(GamesCatalogueTest, EveryAppliedFileWithCardsRebuildsTheCatalogueAndPreloadsItsCardPictures) {
  // A card without coming_soon counts as released, so A and C land in one list and B in the other,
  // both in file order.
  SubscriptionDataConfig::InitData(File("9.0", "", R"("app_list": [
      {"card_title": "A", "card_icon_url": "https://pics.invalid/a.png", "promo_image_url": "https://pics.invalid/a-promo.png"},
      {"card_title": "B", "coming_soon": true, "card_icon_url": "https://pics.invalid/b.png", "promo_image_url": "https://pics.invalid/b-promo.png"},
      {"card_title": "C", "card_icon_url": "https://pics.invalid/c.png"}])"));
  auto titles = [](const Games& games) {
    std::vector<std::string> out;
    for (auto& g : games) out.push_back(g->CardTitle());
    return out;
  };
  EXPECT_EQ(titles(SubscriptionGameDataManager::Data()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(titles(SubscriptionGameDataManager::GetReleasedGamesData()), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(titles(SubscriptionGameDataManager::GetComingSoonGamesData()), (std::vector<std::string>{"B"}));
  ASSERT_TRUE(Settle());
  // One picture is preloaded per game: the icon of a released game, the promo picture of a coming
  // one. So a-promo.png and b.png are not asked for. The addresses are sorted because the order of
  // the downloads is not part of the rule.
  std::vector<std::string> asked;
  for (auto& r : Web().RequestsTo("https://pics.invalid/")) asked.push_back(r.url);
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"https://pics.invalid/a.png", "https://pics.invalid/b-promo.png",
                                             "https://pics.invalid/c.png"}));
  // Preloading fills the cache only; a record holds a picture in memory after its own load call.
  for (auto& g : SubscriptionGameDataManager::Data()) EXPECT_FALSE(g->CardIcon() || g->PromoImage()) << "none kept";

  // Applied again: new records, no second download of cached pictures; a file without cards keeps them.
  const auto before = SubscriptionGameDataManager::Data().front();
  // The copy in before keeps the old record alive, so its address cannot be used again and the
  // comparison really tells new from old. The request count stays at 3 because a.png is already
  // cached.
  SubscriptionDataConfig::InitData(File("9.0", "", R"("app_list": [{"card_title": "A", "card_icon_url": "https://pics.invalid/a.png"}])"));
  ASSERT_TRUE(Settle());
  EXPECT_NE(SubscriptionGameDataManager::Data().front(), before);
  EXPECT_EQ(Web().RequestsTo("https://pics.invalid/").size(), 3u);
  SubscriptionDataConfig::InitData(File("9.0"));
  EXPECT_EQ(titles(SubscriptionGameDataManager::Data()), (std::vector<std::string>{"A"}));
}

TEST_F(GamesCatalogueTest, PicturesLoadRaiseTheirEventAndUnloadDestroysThem) {
  auto game = std::make_shared<SubscriptionGameData>(Raw(1));
  // The list keeps a handle to each delivered picture, so the test can still ask whether it was
  // destroyed after the record has let it go.
  std::vector<SubscriptionGameData::Picture> seen;
  auto sub = game->OnCardIconImageLoaded.Subscribe([&](SubscriptionGameData& d) { seen.push_back(d.CardIcon()); });
  // Two loads in flight: both deliver; the second replaces the first, which is destroyed.
  game->LoadCardIconImage();
  // Starts before the first load has finished. Both calls share one download, as the single
  // request below shows, yet each gives its own picture and event. The record owns just the latest
  // picture, so the earlier one must be destroyed or it would stay in memory.
  game->LoadCardIconImage();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(seen.size(), 2u);
  ASSERT_TRUE(seen[0] && seen[1]);
  EXPECT_TRUE(seen[0]->isDestroyed());
  EXPECT_FALSE(seen[1]->isDestroyed());
  EXPECT_EQ(game->CardIcon(), seen[1]);
  EXPECT_EQ(Web().RequestsTo("https://pics.invalid/icon1.png").size(), 1u);
  game->LoadCardIconImage();  // in memory: nothing
  EXPECT_EQ(seen.size(), 2u);

  // Unloading also raises the event, now with an empty picture, so a listener learns that the one
  // it shows is gone. Unloading again changes nothing and raises no event.
  game->UnloadCardIconImage();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[2]);
  EXPECT_TRUE(seen[1]->isDestroyed());
  game->UnloadCardIconImage();
  EXPECT_EQ(seen.size(), 3u) << "nothing to unload";

  // A picture the cache cannot deliver is set as none, with its event.
  Web().On("https://pics.invalid/main1.png", ScriptedReply::Status(404));
  // A failed load still ends with one event; a listener tells failure from success by the empty
  // picture.
  int mainEvents = 0;
  auto mainSub = game->OnMainImageLoaded.Subscribe([&](SubscriptionGameData&) { ++mainEvents; });
  game->LoadMainImage();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(mainEvents, 1);
  EXPECT_FALSE(game->MainImage());
}

TEST_F(GamesCatalogueTest, GridHeightsAndStartStateByReleasedCount) {
  // With 7 games there are 3 rows: contracted 800 + 10 + 60 + 30 = 900, expanded 1200 + 10 + 80 +
  // 20 + 30 = 1340. Up to three rows the grid starts expanded without a button; the tenth game
  // opens a fourth row, and then it starts contracted with the button. With a single row the
  // contracted height, 500, is larger than the expanded 460.
  struct Case {
    int games;
    float contracted, expanded;
    bool expandedAtStart, button;
  };
  // rows = ceil(n / 3); contracted 400 × min(rows, 2) + 10 + 1.5 × 40 + 30; expanded 400 × rows + 10 +
  // 40 × (rows − 1) + 0.5 × 40 + 30.
  for (const auto& c : std::initializer_list<Case>{{1, 500, 460, true, false},
                                                   {3, 500, 460, true, false},
                                                   {4, 900, 900, true, false},
                                                   {6, 900, 900, true, false},
                                                   {7, 900, 1340, true, false},
                                                   {9, 900, 1340, true, false},
                                                   {10, 900, 1780, false, true}}) {
    // Data first, then the scene: the controller makes its cards from what the manager holds. Each
    // row loads a new scene, so no height or card carries over.
    SubscriptionGameDataManager::Init(Released(c.games));
    LoadGrid();
    Step();
    EXPECT_FLOAT_EQ(toggle->ContractedHeight, c.contracted) << c.games;
    EXPECT_FLOAT_EQ(toggle->ExpandedHeight, c.expanded) << c.games;
    EXPECT_EQ(toggle->Expanded(), c.expandedAtStart) << c.games;
    EXPECT_FLOAT_EQ(toggle->target->sizeDelta.y, c.expandedAtStart ? c.expanded : c.contracted) << c.games;
    // The scene text always contains this object, so a failed search means the controller took it
    // off the page.
    EXPECT_EQ(engine::GameObject::Find("ShowMoreLess") != nullptr, c.button) << c.games;
    // Contracted shows two rows of three, so cards 0 to 5 are on and the rest are off.
    std::vector<bool> shown(c.games, true);
    if (!c.expandedAtStart)
      for (int i = 6; i < c.games; ++i) shown[i] = false;
    EXPECT_EQ(ShownCards(), shown) << c.games;
  }
  // The grid lays the cards out: three 300 wide columns 20 apart, centred in 1000.
  EXPECT_EQ(grid->buttonViews[0]->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{180, -210}));
  // The columns take 3 × 300 + 2 × 20 = 940, which leaves 30 on each side, so the first centre is
  // at 30 + 150 = 180 and 10 + 200 = 210 down. Card 5 is two columns and one row on: 180 + 2 × 320
  // = 820 and 210 + 440 = 650 down.
  EXPECT_EQ(grid->buttonViews[5]->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{820, -650}));
}

TEST_F(GamesCatalogueTest, ExpandingShowsEveryCardFirstAndCollapsingHidesThemAfterAndMovesThePage) {
  SubscriptionGameDataManager::Init(Released(10));
  LoadGrid();
  Step();
  auto* more = engine::GameObject::Find("ShowMoreLess")->GetComponent<ShowMoreLessButtonView>();
  auto* content = engine::GameObject::Find("Content")->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(more->showMoreGroup->activeSelf());
  EXPECT_FALSE(more->showLessGroup->activeSelf());

  // The cards are checked before any frame passes: they must be on while the height is still 900,
  // or the container would grow over empty space.
  ASSERT_TRUE(more->InvokeAction("Toggle"));
  EXPECT_EQ(ShownCards(), std::vector<bool>(10, true)) << "before the container grows";
  EXPECT_FLOAT_EQ(toggle->target->sizeDelta.y, 900);
  EXPECT_TRUE(more->showLessGroup->activeSelf());
  // Half a second is the time the scene gives ToggleHeight; the extra frame leaves room for what
  // happens when the move ends.
  StepSeconds(0.5);
  Step();
  EXPECT_FLOAT_EQ(toggle->target->sizeDelta.y, 1780);

  // Collapsing shortens the page by 1780 − 900 = 880, and the page moves by the same amount. From
  // 700 that ends at −180.
  content->anchoredPosition = {0, 700};
  more->InvokeAction("Toggle");
  EXPECT_EQ(ShownCards(), std::vector<bool>(10, true)) << "hidden only once the container has shrunk";
  EXPECT_TRUE(more->showMoreGroup->activeSelf());
  // Collapsing again while the page still moves leaves the page's move as it is.
  StepSeconds(0.25);
  // Halfway through, the container is sent up and down again. If the second collapse started its
  // own page move, the page would not end at −180. The full half second after it lets the
  // container shrink completely.
  more->InvokeAction("Toggle");
  more->InvokeAction("Toggle");
  StepSeconds(0.5);
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700 - 880) << "lowered by expanded − contracted, once";
  std::vector<bool> shown(10, true);
  for (int i = 6; i < 10; ++i) shown[i] = false;
  EXPECT_EQ(ShownCards(), shown);
  EXPECT_FLOAT_EQ(toggle->target->sizeDelta.y, 900);
}

TEST_F(GamesCatalogueTest, CardShowsItsGameAndItsIconOnceLoadedAndATapOpensTheDetailScreen) {
  auto raws = Released(2);
  raws[0].display_new_notification = true;
  raws[1].special_image_url = "https://pics.invalid/special1.png";
  // Must stand before the manager gets the games, since that already preloads the icons. After
  // settling, icon 0 is cached and icon 1 has failed.
  Web().On("https://pics.invalid/icon1.png", ScriptedReply::Status(404));
  SubscriptionGameDataManager::Init(raws);
  ASSERT_TRUE(Settle());
  LoadGrid();
  auto* card0 = grid->buttonViews[0].get();
  auto* card1 = grid->buttonViews[1].get();
  EXPECT_EQ(card0->labelText->text, "Game 0");
  EXPECT_EQ(card0->descriptionText->text, "Sub 0");
  EXPECT_EQ(card0->labelText->color, card0->Data->DarkCardColor());
  EXPECT_EQ(card0->buttonImage->color, card0->Data->DarkCardColor());
  EXPECT_EQ(card0->backgroundImage->color, card0->Data->LightCardColor());
  EXPECT_TRUE(card0->newGameIndicator->activeSelf());
  EXPECT_FALSE(card1->newGameIndicator->activeSelf());
  // Taken before the icon work of the cards has settled, so it is the colour the template gives
  // the picture.
  const engine::Color sceneLook = card1->heroImage->color;
  ASSERT_TRUE(Settle());
  StepSeconds(1);
  ASSERT_TRUE(card0->heroImage->mainTexture());
  // The card shows the very texture its record holds, not a copy, so destroying the record's
  // picture ends the card's picture too.
  EXPECT_EQ(card0->heroImage->texture, card0->Data->CardIcon());
  EXPECT_EQ(card0->heroImage->color, engine::Color::white());
  EXPECT_EQ(card1->heroImage->mainTexture(), nullptr) << "an icon that fails leaves the scene's look";
  EXPECT_EQ(card1->heroImage->color, sceneLook);

  std::vector<std::string> opened;
  // Replaces the static hook that a tapped card calls, so the test records the game without a
  // detail screen.
  SubscriptionGameButtonView::OpenDetailScreen() = [&](const std::shared_ptr<SubscriptionGameData>& d) {
    opened.push_back(d->CardTitle());
  };
  // A tap also starts the pictures of the detail screen. Both games load the main one; beside it,
  // a game with special content loads its special picture and any other game loads its video
  // thumbnail.
  card0->button->Press();
  card1->button->Press();
  EXPECT_EQ(opened, (std::vector<std::string>{"Game 0", "Game 1"}));
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(card0->Data->MainImage() && card0->Data->VideoThumbnailImage());
  EXPECT_FALSE(card0->Data->SpecialImage());
  EXPECT_TRUE(card1->Data->MainImage() && card1->Data->SpecialImage());
  EXPECT_FALSE(card1->Data->VideoThumbnailImage());

  // A card that goes releases its game's icon.
  auto icon = card0->Data->CardIcon();
  // The test holds its own handles to the icon and the record, so both can still be asked after
  // the card is gone. The record outlives the card but must no longer have an icon.
  auto data = card0->Data;
  engine::Destroy(card0->gameObject());
  Step();
  EXPECT_TRUE(icon->isDestroyed());
  EXPECT_FALSE(data->CardIcon());
}

// A carousel of 900 wide pages 150 apart (a page every 1050), animations of 1 s (automatic) and 0.5 s
// (swipe).
class CarouselTest : public GamesCatalogueTest {
 protected:
  // Every game is marked as coming soon, since those are the ones the carousel shows. The swipe
  // detector sits on the viewport, while the holder inside it is the strip that moves.
  void LoadCarousel(int games) {
    std::vector<SubscriptionScreenRawGameData> raws;
    for (int i = 0; i < games; ++i) raws.push_back(Raw(i, true));
    SubscriptionGameDataManager::Init(raws);
    LoadScene(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform"}], "children": [
        {"id": "carousel", "name": "Carousel", "components": [{"type": "UI.RectTransform", "sizeDelta": [1000, 600]},
           {"type": "UpcomingSubscriptionGameController", "gameViewHolder": {"ref": "holder"}, "pointHolder": {"ref": "dots"},
            "gameViewTemplate": {"template": "Catalogue/UpcomingSubscriptionGame"}, "pointTemplate": {"template": "Catalogue/OnOffPoint"},
            "viewportSwipeDetector": {"ref": "viewport"}}],
         "children": [
           {"id": "viewport", "name": "Viewport", "components": [{"type": "UI.RectTransform", "sizeDelta": [1000, 500]},
              {"type": "SwipeDetector"}],
            "children": [{"id": "holder", "name": "Holder", "components": [{"type": "UI.RectTransform"}]}]},
           {"id": "dots", "name": "Dots", "components": [{"type": "UI.RectTransform"}]}]}]}]})",
              "Subscription_Screen");
    Step();
    carousel = engine::GameObject::Find("Carousel")->GetComponent<UpcomingSubscriptionGameController>();
  }
  // The strip moves left to show later pages, so page k is in view at −1050 × k.
  float HolderX() const { return carousel->gameViewHolder->anchoredPosition.x; }
  std::vector<bool> Dots() const {
    std::vector<bool> out;
    for (auto& d : carousel->onOffPointViews) out.push_back(d->IsOn());
    return out;
  }
  std::vector<std::string> Pages() const {
    std::vector<std::string> out;
    // Cuts off the leading "Game " and leaves the number.
    for (auto& v : carousel->gameViews) out.push_back(v->GameData->CardTitle().substr(5));
    return out;
  }
  UpcomingSubscriptionGameController* carousel = nullptr;
};

TEST_F(CarouselTest, PagesWrapCopiesAroundTheGamesAndDotsFollowTheRealOne) {
  struct Case {
    int games;
    std::vector<std::string> pages;
    int dots;
    float holderX;
  };
  // With more than one game, two copies stand before the real pages and two after: for three games
  // 1 2 | 0 1 2 | 0 1. The first real page is therefore at index 2 and the strip starts at −2 ×
  // 1050 = −2100. A single game has no copies and no dots and rests at 0.
  for (const auto& c : std::initializer_list<Case>{{1, {"0"}, 0, 0},
                                                   {2, {"0", "1", "0", "1", "0", "1"}, 2, -2100},
                                                   {3, {"1", "2", "0", "1", "2", "0", "1"}, 3, -2100}}) {
    LoadCarousel(c.games);
    EXPECT_EQ(Pages(), c.pages) << c.games;
    EXPECT_EQ(static_cast<int>(carousel->onOffPointViews.size()), c.dots) << c.games;
    EXPECT_EQ(carousel->pointHolder->gameObject()->activeSelf(), c.games > 1) << c.games;
    EXPECT_FLOAT_EQ(HolderX(), c.holderX) << c.games;
    for (size_t i = 0; i < carousel->gameViews.size(); ++i)
      EXPECT_FLOAT_EQ(carousel->gameViews[i]->rootRT->anchoredPosition.x, 1050.0f * i) << c.games;
  }
}

TEST_F(CarouselTest, MovesSnapFromCopiesToTheRealPagesBothWays) {
  LoadCarousel(3);
  EXPECT_EQ(Dots(), (std::vector<bool>{true, false, false}));
  struct Move {
    bool right;
    float after;  // where the strip rests once the move has ended
    int index;
    std::vector<bool> dots;
  };
  // The rows build on each other. In the third, the strip runs from index 4 to the copy at index
  // 5, and because that copy looks like game 0 it can jump to index 2 unseen. The fourth goes back
  // from there over the copy at index 1 to index 4.
  for (const auto& m : std::initializer_list<Move>{
           {true, -3150, 3, {false, true, false}},
           {true, -4200, 4, {false, false, true}},
           {true, -2100, 2, {true, false, false}},   // onto the copy of g0 (-5250), snapped to g0
           {false, -4200, 4, {false, false, true}},  // onto the copy of g2 (-1050), snapped to g2
       }) {
    if (m.right) carousel->SwitchRight(true); else carousel->SwitchLeft(true);
    // Index and dots name the real page as soon as the move starts, even while the strip is still
    // on its way to a copy.
    EXPECT_EQ(carousel->currentViewIndex, m.index);
    EXPECT_EQ(Dots(), m.dots);
    carousel->SwitchRight(true);  // a move under way ignores another
    EXPECT_EQ(carousel->currentViewIndex, m.index);
    StepSeconds(0.5);
    Step();
    EXPECT_FLOAT_EQ(HolderX(), m.after) << m.index;
  }
}

TEST_F(CarouselTest, SwitchesEveryFourSecondsAndWaitsFifteenAfterASwipe) {
  LoadCarousel(2);
  // Stops two frames short of the deadline, then crosses it, so a switch that comes too early
  // fails as well as one that comes too late.
  StepSeconds(4 - 2 * engine::testing::EngineFixture::FRAME);
  EXPECT_EQ(carousel->currentViewIndex, 2);
  StepSeconds(2 * engine::testing::EngineFixture::FRAME);
  EXPECT_EQ(carousel->currentViewIndex, 3) << "after 4 s";
  // Lets the automatic move of 1 s end; a swipe during it would be ignored.
  StepSeconds(2);
  auto* swipe = carousel->viewportSwipeDetector.get();
  swipe->OnPointerDown(engine::Vector2{600, 800});
  // The drag alone is enough, without lifting the finger. From index 3, the last of two games, the
  // next page is a copy of the first, so the index goes to 2.
  swipe->OnPointerDrag(engine::Vector2{300, 800});  // the finger moved left: the next game
  EXPECT_EQ(carousel->currentViewIndex, 2);
  StepSeconds(15 - 2 * engine::testing::EngineFixture::FRAME);
  EXPECT_EQ(carousel->currentViewIndex, 2);
  StepSeconds(2 * engine::testing::EngineFixture::FRAME);
  EXPECT_EQ(carousel->currentViewIndex, 3) << "15 s after the swipe, at once";
  StepSeconds(4);
  EXPECT_EQ(carousel->currentViewIndex, 2) << "then every 4 s";

  LoadCarousel(1);
  // Longer than both waits, so a timer that ran for a single game would have shown itself.
  StepSeconds(20);
  carousel->SwitchRight(true);
  EXPECT_FLOAT_EQ(HolderX(), 0) << "one game never moves";
}

TEST_F(CarouselTest, SwipeDirectionsOnAPortraitPhone) {
  // The screen size goes in before the scene loads, because the detector works out its shortest
  // swipe from it.
  engine::Application::Facts().screenWidth = 1080;
  engine::Application::Facts().screenHeight = 1920;
  LoadCarousel(3);
  SwipeDetector* swipe = carousel->viewportSwipeDetector.get();
  EXPECT_FLOAT_EQ(swipe->adjustedMinSwipeLength, 103.68f);
  std::vector<SubscriptionSwipeDirection> seen;
  auto sub = swipe->OnSwipeDetected.Subscribe([&](SubscriptionSwipeDirection d) { seen.push_back(d); });
  using D = SubscriptionSwipeDirection;
  struct Case {
    engine::Vector2 to;  // from (500, 500)
    std::vector<D> reported;
  };
  // A direction names where the content goes on, against the finger: a finger moving left reports
  // Right. A swipe needs more than 103.68 px, so 104 counts and 103 does not. The last row moves
  // 80 on each axis, about 113 px along the diagonal, which is long enough, and the tie goes to
  // vertical.
  for (const auto& c : std::initializer_list<Case>{{{396, 500}, {D::Right}},   // 104 left
                                                   {{604, 500}, {D::Left}},
                                                   {{500, 396}, {D::Up}},      // finger moved down
                                                   {{500, 604}, {D::Down}},
                                                   {{397, 500}, {}},           // 103 px: too short
                                                   {{420, 420}, {D::Up}}}) {   // equal: vertical
    seen.clear();
    swipe->OnPointerDown(engine::Vector2{500, 500});
    swipe->OnPointerDrag(c.to);
    // Lifting at the same point gives a second chance to report, so this also proves that a
    // reported swipe is not repeated and a short one stays silent.
    swipe->OnPointerUp(c.to);  // a press reports once
    EXPECT_EQ(seen, c.reported) << c.to.x << "," << c.to.y;
  }
  // A vertical swipe leaves the carousel where it is.
  const int index = carousel->currentViewIndex;
  // The index was read after the loop, since the horizontal swipes there move the carousel. This
  // swipe has no drag and is judged when the finger lifts.
  swipe->OnPointerDown(engine::Vector2{500, 500});
  swipe->OnPointerUp(engine::Vector2{500, 300});
  EXPECT_EQ(carousel->currentViewIndex, index);
}

TEST_F(GamesCatalogueTest, NewBadgePopsItsTwoImagesInTurnUntilDisabled) {
  LoadScene(R"({"objects": [{"id": "badge", "name": "Badge", "components": [{"type": "UI.RectTransform"},
      {"type": "NewIndicatorAnimationController", "first": {"ref": "a"}, "second": {"ref": "b"}}],
    "children": [{"id": "a", "name": "A", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"}]},
                 {"id": "b", "name": "B", "components": [{"type": "UI.RectTransform"}, {"type": "UI.Image"}]}]}]})");
  engine::Transform* a = engine::GameObject::Find("A")->transform();
  engine::Transform* b = engine::GameObject::Find("B")->transform();
  // The image about to pop starts at scale 0 and as the last sibling, so it grows over the other,
  // which stays at full size beneath it.
  EXPECT_FLOAT_EQ(a->localScale().x, 0);
  EXPECT_FLOAT_EQ(b->localScale().x, 1);
  EXPECT_EQ(a->GetSiblingIndex(), 1) << "drawn on top";
  // A pop lasts 0.25 s and grows evenly, so half the time gives half the scale. When A is full, B
  // drops to 0, moves to the top and starts its own pop.
  StepSeconds(0.125);
  EXPECT_FLOAT_EQ(a->localScale().x, 0.5f);
  StepSeconds(0.125);
  EXPECT_FLOAT_EQ(a->localScale().x, 1);
  EXPECT_FLOAT_EQ(b->localScale().x, 0) << "then the other pops";
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  StepSeconds(0.125);
  // Recorded in the middle of B's pop, when a pop that ran on would clearly change it within the
  // next second.
  const float held = b->localScale().x;
  engine::GameObject::Find("Badge")->GetComponent<NewIndicatorAnimationController>()->SetEnabled(false);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(b->localScale().x, held) << "disabled: the pop stops where it was";
}

// Random and mutated colour texts: each gives a colour or white, with one log line exactly when white
// came from a text that does not read.
TEST_F(GamesCatalogueTest, FuzzedColourTextsGiveAColourOrWhiteWithOneLine) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  const std::string alphabet = "#0123456789abcdefABCDEFxyz redgbluwhit ";
  for (int i = 0; i < 500; ++i) {
    std::string text;
    // Lengths run from 0 to 10, and every fourth text gets a # in front, so more of them come
    // close to a readable hex colour.
    for (int k = 0, n = static_cast<int>(rng() % 11); k < n; ++k) text += alphabet[rng() % alphabet.size()];
    if (i % 4 == 0) text.insert(text.begin(), '#');
    SubscriptionScreenRawGameData raw = Raw(1);
    raw.popup_color = text;
    engine::Log::ClearHistory();
    SubscriptionGameData data(raw);
    // The engine's own parser decides what should read, so the test checks that the record agrees
    // with it and logs only on a failure.
    const bool reads = engine::TextParsing::ParseHtmlColor(text).has_value();
    EXPECT_EQ(Lines("SubscriptionGameData: popup_color"), reads ? 0 : 1) << text;
    // White is expected only for texts that do not read; a readable text may itself mean white, so
    // the colour alone could not tell the two apart.
    if (!reads) {
      EXPECT_EQ(data.PopupColor(), engine::Color::white()) << text;
    }
  }
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
