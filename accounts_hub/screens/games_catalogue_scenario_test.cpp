#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/hub_data/subscription_image_loader.h"
#include "accounts_hub/screens/released_games_grid.h"
#include "accounts_hub/screens/subscription_game_data.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "accounts_hub/testing/picture_server.h"
#include "engine/http.h"
#include "engine/scene.h"

namespace Pipwick::SubscriptionUI {
namespace {

using accounts_hub::testing::PictureServer;

// Through the frame loop: the hub data and the card pictures come from loopback servers, the hub screen
// scene shows the cards with their icons; after a restart without network the icons come from the cache
// (the portrait variant of the scene first, the landscape one after the restart).
class GamesCatalogueScenarioTest : public accounts_hub::testing::HubDataFixture {
 protected:
  void StartHub() {
    LoadScene(R"({"objects": [{"template": "SubscriptionImageLoader"}, {"template": "SubscriptionDataConfig"}]})",
              "PipwickIntro");
  }
  std::vector<SubscriptionGameButtonView*> Cards() {
    std::vector<SubscriptionGameButtonView*> out;
    for (auto* c : engine::FindObjectsOfType<SubscriptionGameButtonView>()) out.push_back(c);
    return out;
  }
  // The picture work has been quiet for three frames in a row (a download waits a frame before it starts).
  bool Quiet() {
    const bool now = SubscriptionImageLoader::loading_images().empty() && SubscriptionImageLoader::PendingWrites() == 0 &&
                     engine::WebRequest::InFlight() == 0;
    quiet_ = now ? quiet_ + 1 : 0;
    return quiet_ >= 3;
  }
  int quiet_ = 0;
  PictureServer server;
};

TEST_F(GamesCatalogueScenarioTest, HubScreenShowsTheCardsWithIconsAndAfterARestartOfflineFromTheCache) {
  engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
  ASSERT_TRUE(server.Start());
  server.Serve("/games_data.json", File("9.0", Game(BUNDLE, true, true), R"("app_list": [
      {"card_title": "Garden", "card_color_light": "#FFFFFF", "card_color_dark": "#000000", "popup_color": "#FFFFFF",
       "card_icon_url": ")" + server.Url("/garden.png") + R"("},
      {"card_title": "Farm", "card_color_light": "#FFFFFF", "card_color_dark": "#000000", "popup_color": "#FFFFFF",
       "card_icon_url": ")" + server.Url("/farm.png") + R"("}])"));
  server.Serve("/garden.png", PictureServer::Png(4, 4, {0, 200, 0, 255}));
  server.Serve("/farm.png", PictureServer::Png(8, 8, {200, 100, 0, 255}));
  ConfigLoaded(server.Url("/games_data.json"));
  StartHub();
  ASSERT_TRUE(engine::testing::PumpFramesUntil(
      [&] { return Quiet() && SubscriptionDataConfig::isLoadedFromServer && SubscriptionGameDataManager::Data().size() == 2; },
      30));
  EXPECT_EQ(server.Requests("/garden.png"), 1) << "preloaded once";

  engine::SceneManager::LoadScene("Subscription_Screen_Portrait");
  ASSERT_TRUE(engine::testing::PumpFramesUntil([&] {
    auto cards = Cards();
    return Quiet() && cards.size() == 2 && cards[0]->heroImage->mainTexture() && cards[1]->heroImage->mainTexture();
  }, 30));
  auto cards = Cards();
  EXPECT_EQ(cards[0]->labelText->text, "Garden");
  EXPECT_EQ(cards[1]->heroImage->mainTexture()->width(), 8);
  EXPECT_EQ(server.Requests("/garden.png"), 1) << "the screen reads the cache";

  Restart();  // a fresh process on the same data, its network the offline scripted one
  StartHub();
  EXPECT_EQ(SubscriptionGameDataManager::Data().size(), 2u) << "from the cached hub data";
  engine::SceneManager::LoadScene("Subscription_Screen");  // the landscape variant this time
  ASSERT_TRUE(StepUntil([&] {
    auto c = Cards();
    return c.size() == 2 && c[0]->heroImage->mainTexture() && c[1]->heroImage->mainTexture();
  }));
  EXPECT_EQ(Cards()[1]->heroImage->mainTexture()->width(), 8);
  EXPECT_TRUE(Web().RequestsTo(server.Url("/")).empty()) << "no picture asked of the network";
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
