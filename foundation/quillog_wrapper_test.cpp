/*
 * Tests the event log's addresses, sampling, cap and switches. SetUp prepares a configuration that
 * lets entries through, and a test changes single settings before it calls Init, because Init
 * copies them. Most tests read the requests recorded by the fixture; one sends to a local server
 * to check what arrives over the network. Restart stands for the next run of the app, with saved
 * data surviving if it was saved first.
 */
#include "foundation/quillog_wrapper.h"

#include "engine/device.h"
#include "foundation/testing/analytics_fixture.h"

namespace Pipwick {
namespace {

class QuillogWrapperTest : public testing::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    config.settings.quillog_enabled = true;
    config.settings.quillog_url = "https://log.example.invalid/event";
    config.settings.quillog_max_events = 10;
    // With an amount of 1.0, a drawn number up to 1 passes the sampling, so the random draw cannot
    // silence the other tests.
    config.settings.quillog_init_amount = 1.0;
    config.production_app_id = "1505";
    SavedData::Init();
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> urls;
    for (auto& r : Web().requests()) urls.push_back(r.url);
    return urls;
  }
  // The parameters that end each address, the same for all entries under this setup.
  static std::string Tail() {
    return "&plaform=android&bundle_id=com.pipwick.app.pawlingshome.free&app_version=1.0.0&production_app_id=1505";
  }
};

TEST_F(QuillogWrapperTest, AnEntryOverTheNetworkCarriesItsParametersInOrder) {
  UseLoopback();
  // The server's address has to be set before Init, which takes its own copy.
  config.settings.quillog_url = server.BaseUrl() + "/event";
  engine::Application::Facts().cultureName = "de-DE";
  QuillogWrapper::Init();
  QuillogWrapper::Log("app_config", "none", "config_loaded", "source cached", 1.5);
  QuillogWrapper::LogError("ads", "ads_kidoz", "ads_failed_show", "Kidoz ShowAd exception: no fill & retry=2");
  ASSERT_TRUE(WaitForHits(2));
  auto t = hits.targets();
  // The requests are not awaited and may arrive in either order. Sorting puts "category=ads"
  // before "category=app_config", which is the order expected below.
  std::sort(t.begin(), t.end());
  EXPECT_EQ(t, (std::vector<std::string>{
                   "/event?category=ads&object=ads_kidoz&type=ads_failed_show"
                   "&msg=Kidoz%20ShowAd%20exception%3A%20no%20fill%20%26%20retry%3D2" + Tail(),
                   "/event?category=app_config&object=none&type=config_loaded&value=1,50&msg=source%20cached" + Tail(),
               }));
}

TEST_F(QuillogWrapperTest, ValuesAreFormattedWithTwoDecimalsAndZeroIsLeftOut) {
  QuillogWrapper::Init();
  struct Case {
    const char* culture;
    double value;
    const char* part;
  };
  // The value -2.125 lies exactly between two results and must become -2.13, so halves round away
  // from zero. For 0, "&msg=" has to follow the type directly, which shows that the value was left
  // out.
  for (auto [culture, value, part] : std::initializer_list<Case>{
           {"en-US", 1.5, "&value=1.50&"}, {"de-DE", 1.5, "&value=1,50&"}, {"en-US", -2.125, "&value=-2.13&"},
           {"en-US", 12, "&value=12.00&"}, {"en-US", 0, "&msg="}}) {
    engine::Application::Facts().cultureName = culture;
    const std::string url = QuillogWrapper::EntryUrl("c", "o", "t", "m", value);
    EXPECT_NE(url.find(std::string("&type=t") + part), std::string::npos) << url;
  }
}

TEST_F(QuillogWrapperTest, OutsideTextCannotAddOrShadowParameters) {
  QuillogWrapper::Init();
  // The "&", "=" and "#" in the texts must come out as %26, %3D and %23, so they stay inside their
  // own parameter and the real bundle_id and production_app_id remain the only ones.
  const std::string url =
      QuillogWrapper::EntryUrl("ads&bundle_id=x", "o", "t", "m&production_app_id=0#frag", 0);
  EXPECT_EQ(url, "https://log.example.invalid/event?category=ads%26bundle_id%3Dx&object=o&type=t"
                 "&msg=m%26production_app_id%3D0%23frag" + Tail());
}

TEST_F(QuillogWrapperTest, TheCapPerRunStartsAgainInTheNextRun) {
  config.settings.quillog_max_events = 2;
  QuillogWrapper::Init();
  // With a cap of 2, n0 and n1 are sent and n2 is dropped.
  for (int i = 0; i < 3; ++i) QuillogWrapper::Log("ads", "none", "ads_shown", "n" + std::to_string(i), 0);
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_NE(Sent()[1].find("&msg=n1&"), std::string::npos);
  SavedData::Save();
  Restart();
  SavedData::Init();
  QuillogWrapper::Init();
  QuillogWrapper::Log("ads", "none", "ads_shown", "again", 0);
  // The count is 1, not 3, because the recorded requests start afresh after Restart, as does the
  // number of entries logged.
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(QuillogWrapperTest, LoadedAdsAreNeverLogged) {
  QuillogWrapper::Init();
  QuillogWrapper::Log("ads", "ads_kidoz", "ads_loaded", "", 0);
  EXPECT_TRUE(Sent().empty());
  QuillogWrapper::LogEvent("ads", "ads_kidoz", "ads_loaded", "", 0);
  EXPECT_EQ(Sent().size(), 1u) << "only Log drops them";
}

TEST_F(QuillogWrapperTest, SilentBeforeAConfigurationAndWhenSampledOutOrSwitchedOff) {
  config.applied = false;
  QuillogWrapper::Init();
  QuillogWrapper::Log("ads", "none", "ads_shown", "", 0);
  EXPECT_FALSE(QuillogWrapper::initialized);
  config.applied = true;

  // A fixed number is saved in place of a drawn one, so that the comparisons with 0.3 and 0.4 have
  // a known result.
  SavedData::SetDouble(QuillogWrapper::QUILLOG_TRACK_AMOUNT, 0.4);
  config.settings.quillog_init_amount = 0.3;
  QuillogWrapper::Init();
  EXPECT_TRUE(QuillogWrapper::initialized);
  EXPECT_FALSE(QuillogWrapper::enabled);
  // The number now equals the amount and passes the sampling, so the switch alone keeps the log
  // disabled.
  config.settings.quillog_init_amount = 0.4;
  config.settings.quillog_enabled = false;
  QuillogWrapper::Init();
  EXPECT_FALSE(QuillogWrapper::enabled);
  // Sampling and switch both allow logging here, which leaves the empty address as the one reason
  // for silence.
  config.settings.quillog_url = "";
  config.settings.quillog_enabled = true;
  QuillogWrapper::Init();
  EXPECT_TRUE(QuillogWrapper::enabled);
  QuillogWrapper::Log("ads", "none", "ads_shown", "", 0);
  EXPECT_TRUE(Sent().empty()) << "no address";
}

TEST_F(QuillogWrapperTest, TheSamplingNumberIsDrawnOnceAndKept) {
  QuillogWrapper::Init();
  ASSERT_TRUE(SavedData::HasKey(QuillogWrapper::QUILLOG_TRACK_AMOUNT));
  const double number = SavedData::GetDouble(QuillogWrapper::QUILLOG_TRACK_AMOUNT);
  EXPECT_TRUE(LogContains("Initializing quillog with track amount "));
  // The number must be saved before the restart, or the next run would draw a new one.
  SavedData::Save();
  Restart();
  // The first run's message would otherwise still be found and fail the last check.
  engine::Log::ClearHistory();
  SavedData::Init();
  QuillogWrapper::Init();
  // The small tolerance allows for rounding when the number is stored and read back.
  EXPECT_NEAR(SavedData::GetDouble(QuillogWrapper::QUILLOG_TRACK_AMOUNT), number, 1e-12);
  EXPECT_FALSE(LogContains("Initializing quillog"));
}

TEST_F(QuillogWrapperTest, AdNetworkObjectsById) {
  struct Case {
    int id;
    const char* object;
  };
  // The cases include both ends of the table, 1 and 20, and the ids just outside it, 0 and 21,
  // where an index that is off by one would show.
  for (auto [id, object] : std::initializer_list<Case>{{0, "none"},        {1, "ads_chartboost"}, {3, "ads_superawesome"},
                                                       {4, "ads_kidoz"},   {7, "ads_ironsource"}, {10, "ads_ad_colony"},
                                                       {16, "ads_engine_ads"}, {17, "ads_pipwick"}, {20, "ads_startapp"},
                                                       {21, "none"},      {-1, "none"}})
    EXPECT_EQ(QuillogWrapper::GetAdNetworkObjectByServiceID(id), object) << id;
}

}  // namespace
}  // namespace Pipwick
