/*
 * Reads the packaged Android configuration as a resource, parses it into an AppConfigData and
 * checks that it belongs to this app, with test mode set on each listed network.
 */
#include "foundation/app_config_data.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/device.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/testing/engine_fixture.h"

namespace Pipwick {
namespace {

class PackagedConfigTest : public engine::testing::EngineFixture {};

TEST_F(PackagedConfigTest, ThePackagedCopyIsAConfigurationOfThisAppInTestMode) {
  std::string text;
  ASSERT_TRUE(engine::Files::LoadResourceText("app_config.android", text));
  AppConfigData doc;
  std::string error;
  ASSERT_TRUE(engine::json::FromText(text, doc, &error)) << error;
  // The lines below dereference these optionals, so a missing section has to end the test here.
  ASSERT_TRUE(doc.info && doc.settings && doc.ads && doc.ad_networks);
  EXPECT_EQ(doc.info->bundle_id, engine::Application::identifier());
  EXPECT_EQ(doc.info->production_app_id, std::optional<std::string>("1505"));
  EXPECT_TRUE(doc.settings->ads_enabled);

  std::set<int> networks;
  for (const auto& n : *doc.ad_networks) {
    networks.insert(n.ad_network_id);
    ASSERT_TRUE(n.settings) << n.ad_network_id;
    EXPECT_EQ(n.settings->test_mode, 1) << n.ad_network_id;
  }
  // Comparing whole sets catches an extra network as well as a missing one; an id listed twice
  // would still pass.
  EXPECT_EQ(networks, (std::set<int>{3, 4, 7, 17})) << "every network this app has a service for";
  std::set<std::string> keywords;
  for (const auto& l : *doc.ads) keywords.insert(*l.keyword);
  // Extra keywords are accepted; only these have to be present.
  for (const char* k : {"movie_theater", "branch_start_end", "start_panel", "purchase_live", "tool_unlock"})
    EXPECT_TRUE(keywords.count(k)) << k;
}

}  // namespace
}  // namespace Pipwick
