/*
 * Runs the static AdServices manager against fake network services and checks its state, its log
 * lines and the analytics entries it writes. Most cases go the same way: register a fake for a
 * network id, add a network record and placements, start the manager until it has read the
 * configuration, then request an ad and end it by closing the fake. The fake has to be registered
 * before the start, because services are made while the configuration is read. Time passes only
 * through Step, so each effect of the manager's frame step is checked after at least one frame.
 * The manager's state is static, so a test that loops over cases starts each one with FreshCase.
 */
#include "ads/ad_services.h"

#include "ads/testing/ads_fixture.h"
#include "ads/testing/fake_services.h"
#include "engine/audio/audio_listener.h"
#include "foundation/pipwick.h"

namespace Pipwick {
namespace {

using testing::TestAdBehaviour;

class AdServicesTest : public testing::AdsFixture {};

// --- The request contract -----------------------------------------------------------------------------

TEST_F(AdServicesTest, AnAdAtALocationCallsBackOnceWithItsResult) {
  UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  StartEnabled();
  ASSERT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_TRUE(LogContains("AdServices.ReadAppConfig 3"));
  ASSERT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_MOVIE_THEATER));

  std::vector<bool> results;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
  EXPECT_EQ(AdServices::state, AdServices::STATE_SHOWING_AD);
  EXPECT_TRUE(LogContains("AdServices.ShowAd, service: 7, no_comp: False, data: False"));
  // Frames alone must not finish a request: the callback has to stay silent until the network
  // reports the close.
  Step(3);
  EXPECT_TRUE(results.empty());
  // The fake reports the close here, and the following frame lets the manager hand the result on
  // and return to the enabled state.
  Service(7)->Close(true);
  Step();
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_TRUE(AdServices::ad_completed);
  EXPECT_EQ(AdServices::active_service, nullptr);
  ASSERT_EQ(LogEntries("ads_shown").size(), 1u);
  // The message is URL-escaped in the entry, so "completed True" appears as "completed%20True".
  EXPECT_NE(LogEntries("ads_shown")[0].find("object=ads_ironsource&type=ads_shown&value=0.06&msg=completed%20True"),
            std::string::npos)
      << LogEntries("ads_shown")[0];
  // A callback that stayed registered after the close would fire again during these frames and
  // make the count two.
  Step(100);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdServicesTest, FalseMeansNoShowAndNoCallback) {
  auto network = UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  // One counter serves all four refused requests, so the check at the end also catches a callback
  // that arrives late from an earlier one.
  int calls = 0;
  auto count = [&](bool) { ++calls; };

  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, count));  // never started
  StartManager();
  // Without a configuration the manager keeps waiting, however many frames pass.
  Step(5);
  EXPECT_EQ(AdServices::state, AdServices::STATE_LOADING_CONFIG);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, count));  // configuration not loaded
  LoadConfig(2);
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_PURCHASE_LIVE, count));  // no placement there
  // The placement and its service both exist now, and only the network's own answer is no. The
  // manager must then go back to enabled rather than stay in the showing state.
  network->show_fills = false;
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, count));  // the network had nothing
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  Step(100);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(LogEntries("ads_shown").empty());
}

TEST_F(AdServicesTest, ACallerWithoutCallbackPollsTheState) {
  UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  StartEnabled();
  // The numbers compared below are state values: 3 is STATE_ENABLED and 4 is STATE_SHOWING_AD. A
  // polling caller sees the ad end when the state returns from 4 to 3.
  std::vector<int> states{AdServices::state};
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  states.push_back(AdServices::state);
  Step();
  Service(7)->Close(false);
  Step();
  states.push_back(AdServices::state);
  EXPECT_EQ(states, (std::vector<int>{3, 4, 3}));
  // Without a callback this field is how the caller learns the outcome. It stays false because the
  // ad was closed with false.
  EXPECT_FALSE(AdServices::ad_completed);
}

TEST_F(AdServicesTest, TheOverlayAndTheListenerFollowTheShow) {
  UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  // The root without the configuration's own start-up: the test applies the configuration.
  Pipwick::services().app_config_init = nullptr;
  Pipwick::services().app_config_update = nullptr;
  // The root component starts the manager, and the child named AdOverlay is the object that
  // adOverlay() has to find.
  LoadScene(R"({"objects": [{"name": "Pipwick", "components": [{"type": "Pipwick"}],
                "children": [{"name": "AdOverlay"}]}]})");
  engine::GameObject* overlay = Pipwick::adOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(AdServices::state, AdServices::STATE_LOADING_CONFIG);  // started by the root
  // Takes the place of the start-up hooks cleared above: the manager sees the loaded state and
  // reads the settings in the next frames.
  AppConfig::state = AppConfig::STATE_LOADED;
  Step(2);
  ASSERT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);

  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  // The overlay and the volume are checked after a frame, not directly after ShowAd returns.
  Step();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);

  engine::Engine::SendApplicationPause(true);
  engine::Engine::SendApplicationPause(false);
  // The service hears of both the pause and the resume, but the pair counts as one exit, so a
  // single analytics entry is written.
  EXPECT_EQ(Service(7)->behaviour().pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(LogEntries("ads_exit_while_playing").size(), 1u);

  Service(7)->Close(true);
  Step();
  EXPECT_FALSE(overlay->activeSelf());
  // The overlay is already gone after the first frame, while the sound is only required to be back
  // after this second one.
  Step();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::Engine::SendApplicationPause(true);
  EXPECT_EQ(LogEntries("ads_exit_while_playing").size(), 1u);  // no ad on screen: nothing written
}

// --- Reading the configuration ------------------------------------------------------------------------

TEST_F(AdServicesTest, ConfigurationsWithoutAnythingToShowDisableTheAds) {
  struct Case {
    const char* name;
    std::function<void()> configure;
  };
  // The records are added inside functions, not here, so that each set is built only after
  // FreshCase has run for its case.
  const std::vector<Case> cases = {
      {"ads switched off",
       [this] {
         settings().ads_enabled = false;
         Network(7, "IronSource");
         Placement("movie_theater", 7, "rv", "video");
       }},
      {"no enabled ad record",
       [this] {
         Network(7, "IronSource");
         // The last argument switches off the ad record itself, while its network stays on.
         Placement("movie_theater", 7, "rv", "video", 1, 0, false);
       }},
      {"networks without a service class",
       [this] {
         // Networks 2 and 100 lead to no class name, and 1 leads to a name nobody registered. Each
         // has a placement, so only the lack of a service can disable the ads.
         Network(2, "InMobi");
         Network(100, "Test");
         Network(1, "Chartboost");  // named, but this build has no class for it
         Placement("movie_theater", 2, "rv", "video");
         Placement("movie_theater", 100, "rv", "video");
         Placement("movie_theater", 1, "rv", "video");
       }},
      {"network switched off",
       [this] {
         Network(7, "IronSource", false);
         Placement("movie_theater", 7, "rv", "video");
       }},
  };
  for (const auto& c : cases) {
    // Has to come before the fake and the records are added, since it clears what the previous
    // case left behind.
    FreshCase();
    UseTestNetwork(7);
    c.configure();
    StartEnabled();
    EXPECT_EQ(AdServices::state, AdServices::STATE_DISABLED) << c.name;
    EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER)) << c.name;
    EXPECT_FALSE(AdServices::RewardedAdsEnabled()) << c.name;
  }
}

TEST_F(AdServicesTest, TheRegistryKnowsTheNamedNetworksOnly) {
  struct Case {
    int id;
    const char* class_name;
  };
  // Creating a service takes two lookups, from the id to a class name and from the name to a
  // registered class. This table covers the first; an empty name means the id has no wrapper.
  for (auto [id, class_name] : std::initializer_list<Case>{{1, "Pipwick.ChartboostWrapper"},
                                                           {3, "Pipwick.SuperAwesomeWrapper"},
                                                           {4, "Pipwick.KidozWrapper"},
                                                           {5, "Pipwick.AdMobWrapper"},
                                                           {6, "Pipwick.ApplovinMaxWrapper"},
                                                           {7, "Pipwick.IronSourceWrapper"},
                                                           {16, "Pipwick.EngineMediationWrapper"},
                                                           {17, "Pipwick.PipAdsWrapper"},
                                                           {20, "Pipwick.StartAppWrapper"},
                                                           {22, "Pipwick.AddApptrMediationWrapper"},
                                                           {23, "Pipwick.MintegralWrapper"},
                                                           {24, "Pipwick.OdeeoPlayOnWrapper"},
                                                           {25, "Pipwick.PlaywireWrapper"},
                                                           {2, ""},
                                                           {8, ""},
                                                           {18, ""},
                                                           {21, ""},
                                                           {26, ""},
                                                           {100, ""}})
    EXPECT_EQ(AdServices::GetServiceClassName(id), class_name) << id;
  EXPECT_TRUE(AdServices::HasServiceClass(7)) << "the mediation network's service";
  // A name alone is not enough: id 1 has one in the table above but gets a class only when the
  // fake is registered on the next line.
  EXPECT_FALSE(AdServices::HasServiceClass(1));
  UseTestNetwork(1);
  EXPECT_TRUE(AdServices::HasServiceClass(1));
  EXPECT_NE(AdServices::CreateService(1), nullptr);
  EXPECT_EQ(AdServices::CreateService(100), nullptr);
}

TEST_F(AdServicesTest, APlacementPerEnabledAdAndOneSlotPerNetworkKeyAndType) {
  UseTestNetwork(7);
  UseTestNetwork(17);
  Network(7, "IronSource");
  Network(17, "PipAds");
  Placement("movie_theater", 7, "rv", "video");
  Placement("between_scenes", 7, "rv", "video");  // the same slot as above
  Placement("between_scenes", 7, "rv", "interstitial");
  Placement("between_scenes", 17, "rv", "video");
  Placement("start", 4, "kidoz", "interstitial");  // a network without a service
  StartEnabled();
  // All five placements are kept, but they share three slots: network 7 with "rv" video, network 7
  // with "rv" interstitial, and network 17 with "rv" video. The same key on another network or
  // with another type is a separate slot, and the placement of network 4 adds none because it has
  // no service.
  EXPECT_EQ(AdServices::ad_locations.size(), 5u);
  ASSERT_EQ(AdServices::unique_ads.size(), 3u);
  auto shared = Slot(7, "rv", "video");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(AdServices::ad_locations[0]->ad, shared);
  EXPECT_EQ(AdServices::ad_locations[1]->ad, shared);
  // The slot can point back at one placement only. Placement 1 is read after placement 0 and so
  // replaces it.
  EXPECT_EQ(shared->ad_location.lock(), AdServices::ad_locations[1]);  // the last placement read
  EXPECT_EQ(Service(7)->ads.size(), 2u);
  EXPECT_EQ(Service(17)->ads.size(), 1u);
  EXPECT_EQ(AdServices::ad_locations[4]->ad->ad_service, nullptr);  // stays, never loads
  EXPECT_EQ(shared->key_no_comp, "rv-nc");
  EXPECT_EQ(Service(7)->behaviour().last_title, "IronSource");

  // Each show points the shared slot at the placement it was chosen for.
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  // The movie theater is placement 0, although the slot pointed at placement 1 after reading.
  // Without this switch the show would be credited to the wrong location.
  EXPECT_EQ(Service(7)->location_showing, AdServices::ad_locations[0]);
  EXPECT_EQ(shared->ad_location.lock(), AdServices::ad_locations[0]);
}

TEST_F(AdServicesTest, ReadingAgainReusesServicesAndListsNothingTwice) {
  auto network = UseTestNetwork(7);
  Network(7, "IronSource");
  Placement("movie_theater", 7, "rv", "video");
  Placement("between_scenes", 7, "rv", "video");
  Placement("between_scenes", 7, "int", "interstitial");
  StartEnabled();
  const auto slot = Slot(7, "rv", "video");
  // Putting the state back to loading makes the next frame read the configuration again, here
  // three times after the first read.
  for (int i = 0; i < 3; ++i) {
    AdServices::state = AdServices::STATE_LOADING_CONFIG;  // the console's "enable ads"
    Step();
    ASSERT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  }
  EXPECT_EQ(network->constructed, 1);
  EXPECT_EQ(network->init_calls, 1);
  // One first read plus three repeats give four data updates, while the service is constructed and
  // initialized once.
  EXPECT_EQ(network->set_data_calls, 4);
  // Still three placements and two slots, not twelve and eight: each read replaces the lists
  // instead of adding to them.
  EXPECT_EQ(AdServices::ad_locations.size(), 3u);
  EXPECT_EQ(AdServices::unique_ads.size(), 2u);
  EXPECT_EQ(Service(7)->ads.size(), 2u);
  EXPECT_EQ(Slot(7, "rv", "video"), slot);
  // One line for each placement at this location, in configuration order. The movie theater shares
  // the first slot but must not appear.
  EXPECT_EQ(AdServices::GetAdsLogForLocation("between_scenes"),
            "between_scenes: IronSource video (<b><color=green>+</color></b>)\n"
            "between_scenes: IronSource interstitial (<b><color=green>+</color></b>)\n");
}

TEST_F(AdServicesTest, AServiceThatFailsToStartIsLeftOut) {
  auto broken = UseTestNetwork(7);
  // Makes the fake throw while it starts. The manager has to catch this and go on with the next
  // network.
  broken->init_throws = true;
  UseTestNetwork(17);
  Network(7, "IronSource");
  Network(17, "PipAds");
  Placement("movie_theater", 7, "rv", "video");
  Placement("movie_theater", 17, "own", "video");
  StartEnabled();
  EXPECT_TRUE(LogContains("Failed to add ad service ID: IronSource with error: no SDK on this device"));
  ASSERT_EQ(LogEntries("ads_failed_init").size(), 1u);
  EXPECT_NE(LogEntries("ads_failed_init")[0].find("object=ads_ironsource&type=ads_failed_init&msg=no%20SDK"),
            std::string::npos);
  // The failed service is dropped together with its slot, so no request can reach it, and the one
  // working network is enough to enable the ads.
  ASSERT_EQ(AdServices::ad_services.size(), 1u);
  EXPECT_EQ(AdServices::ad_services[0]->service_id, 17);
  EXPECT_EQ(AdServices::unique_ads.size(), 1u);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
}

// --- Privacy ------------------------------------------------------------------------------------------

TEST_F(AdServicesTest, SavedPrivacySettingsAndTheOverrides) {
  struct Case {
    bool age, consent, override_comp, override_age, override_data;
    bool expect_age, expect_consent;
    int expect_age_value;
    const char* line;
  };
  // Consent counts only for a user over the age limit: in the second row a saved consent still
  // ends as false. The two specific overrides work only when override_comp is set, which is why
  // the last row keeps the saved values. Each forces the strict side: the data override in the
  // third row removes the consent, and the age override in the fourth gives age 1 and thereby also
  // removes the consent.
  for (const Case& c : std::initializer_list<Case>{
           {true, true, false, false, false, true, true, 12, "age over True, age 12, data True"},
           {false, true, false, false, false, false, false, 12, "age over False, age 12, data False"},
           {true, true, true, false, true, true, false, 12, "age over True, age 12, data False"},
           {true, true, true, true, false, false, false, 1, "age over False, age 1, data False"},
           {true, true, false, true, true, true, true, 12, "age over True, age 12, data True"}}) {
    FreshCase();
    SavedData::SetInt("age_over_kids_protection_limit", c.age ? 1 : 0);
    SavedData::SetInt("gave_consent_to_collect_data", c.consent ? 1 : 0);
    SavedData::SetInt("age_privacy", 12);
    settings().override_privacy_comp = c.override_comp;
    settings().override_age_settings = c.override_age;
    settings().override_data_settings = c.override_data;
    StartManager();
    // At the start the saved values are taken as they are. The overrides and the link between age
    // and consent apply when the configuration is read.
    EXPECT_EQ(AdServices::age_over_kids_protection_limit, c.age);
    EXPECT_EQ(AdServices::user_age, 12);
    LoadConfig(1);
    EXPECT_EQ(AdServices::age_over_kids_protection_limit, c.expect_age) << c.line;
    EXPECT_EQ(AdServices::consent_to_collect_data, c.expect_consent) << c.line;
    EXPECT_EQ(AdServices::user_age, c.expect_age_value) << c.line;
    EXPECT_TRUE(LogContains(std::string("Initializing AdServices with ") + c.line)) << c.line;
    // Nothing here may change the saved settings.
    EXPECT_EQ(SavedData::GetInt("gave_consent_to_collect_data"), c.consent ? 1 : 0);
  }
}

TEST_F(AdServicesTest, OverTheLimitOnlyNetworksThatAllowItAreMade) {
  auto strict = UseTestNetwork(4);
  auto open = UseTestNetwork(7);
  // The last argument says whether the network may be used for a user over the limit, and it is
  // the only setting in which these two networks differ.
  Network(4, "Kidoz", true, false);
  Network(7, "IronSource", true, true);
  Placement("movie_theater", 4, "kz", "video");
  Placement("movie_theater", 7, "rv", "video");
  SavedData::SetInt("age_over_kids_protection_limit", 1);
  StartEnabled();
  EXPECT_EQ(strict->constructed, 0);  // not even made: its SDK never hears of this user
  EXPECT_EQ(open->constructed, 1);
  ASSERT_EQ(AdServices::ad_services.size(), 1u);
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER));
  // Being over the limit turns no_comp to True, while data stays False because no consent was
  // saved.
  EXPECT_TRUE(LogContains("AdServices.ShowAd, service: 7, no_comp: True, data: False"));
}

TEST_F(AdServicesTest, AHostCollectsThePrivacySettingsBeforeTheAdsStart) {
  UseTestNetwork(7);
  Network(7, "IronSource", true, true);
  Placement("movie_theater", 7, "rv", "video");

  AdServices::SetDataCollectionConsent(true);  // not allowed yet: nothing changes, nothing is saved
  EXPECT_FALSE(AdServices::consent_to_collect_data);
  EXPECT_FALSE(SavedData::HasKey("gave_consent_to_collect_data"));

  // Has to be called before the manager starts; the same call after the ads are enabled is refused
  // at the end of this test.
  AdServices::WaitForPrivacySettings(true);
  EXPECT_TRUE(LogContains("AdServices.WaitForPrivacySettings: Initialized successfully!"));
  EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
  int refreshed = 0;
  testing::ProvideFake<IAdsConsole, testing::FakeAdsConsole>()->refresh = [&] { ++refreshed; };
  // The age limit goes first, because consent is refused while the user is not over it, as the
  // first call in this test showed.
  AdServices::SetAgeOverKidsProtectionLimit(true);
  AdServices::SetDataCollectionConsent(true);
  AdServices::SetUserAge(14);
  // Three setters ran, but only two of them refresh the console.
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(SavedData::GetInt("age_over_kids_protection_limit"), 1);
  EXPECT_EQ(SavedData::GetInt("gave_consent_to_collect_data"), 1);
  EXPECT_EQ(SavedData::GetInt("age_privacy"), 14);

  StartManager();
  EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
  LoadConfig(3);
  EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);  // not collected yet
  // Two things hold the manager back: the settings must be collected and the start must be
  // unlocked. Doing only the first leaves it waiting, even with the configuration loaded.
  AdServices::PrivacySettingsCollected();
  EXPECT_EQ(SavedData::GetInt("privacy_settings_collected"), 1);
  Step(3);
  EXPECT_EQ(AdServices::state, AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);  // still locked
  AdServices::UnlockPrivacyInit();
  Step(2);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  // The values set while waiting are the ones the ads start with.
  EXPECT_TRUE(LogContains("Initializing AdServices with age over True, age 14, data True"));

  AdServices::WaitForPrivacySettings(false);  // too late
  EXPECT_TRUE(LogContains("AdServices.WaitForPrivacySettings: Failed to initialize."));

  // An override keeps the field but the choice is still saved.
  settings().override_privacy_comp = true;
  settings().override_data_settings = true;
  AdServices::SetDataCollectionConsent(false);
  EXPECT_TRUE(AdServices::consent_to_collect_data);
  EXPECT_EQ(SavedData::GetInt("gave_consent_to_collect_data"), 0);
}

}  // namespace
}  // namespace Pipwick
