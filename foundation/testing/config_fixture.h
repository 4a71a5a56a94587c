#pragma once

#include <string>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "foundation/app_config.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick::testing {

/// The foundation fixture with helpers for the app configuration: the SDK root in a scene, configuration
/// documents, the two request addresses and the cache files.
class ConfigFixture : public FoundationFixture {
 protected:
  static constexpr const char* BUNDLE = "com.pipwick.app.pawlingshome.free";

  void TearDown() override {
    if (!contentRoot_.empty()) engine::Content::SetRoot(contentRoot_);
    FoundationFixture::TearDown();
  }

  /// A document with `settings` (a JSON object's members) and `info.country`.
  static std::string Doc(const std::string& settings = R"("rewarded_ads_enabled": true)",
                         const std::string& country = "DE", const std::string& production = "2002") {
    return R"({"info": {"bundle_id": ")" + std::string(BUNDLE) + R"(", "production_app_id": ")" + production +
           R"(", "country": ")" + country + R"("}, "ads": [{"keyword": "movie_theater", "location_id": 3,
           "ad": [{"ad_network_id": 7, "enabled": true, "key": "k", "type": "video"}]}], "settings": {)" +
           settings + R"(}, "ad_networks": [{"ad_network_id": 7, "title": "IronSource"}]})";
  }
  /// The address of host `index` (0 or 1) for this device.
  static std::string Url(int index, const std::string& lang = "en") {
    return std::string(index == 0 ? AppConfig::CONFIG_URL_1 : AppConfig::CONFIG_URL_2) + BUNDLE +
           ".android.json?lang=" + lang + "&production_app_id=1505";
  }
  /// Starts the SDK root (save store, configuration, A/B test) as the intro scene does.
  void StartRoot() { LoadScene(R"({"objects": [{"name": "Pipwick", "components": [{"type": "Pipwick"}]}]})"); }
  bool WaitForState(int state, int maxFrames = 4000) {
    return StepUntil([state] { return AppConfig::state == state; }, maxFrames);
  }
  std::string CachePath(const char* name = AppConfig::CONFIG_FILE_NAME_JSON) const {
    return engine::Files::PersistentDataPath() + "/" + name;
  }
  void WriteCache(const std::string& text) { ASSERT_TRUE(engine::Files::WriteText(CachePath(), text)); }
  std::string ReadFile(const std::string& path) const {
    std::string text;
    engine::Files::ReadText(path, text);
    return text;
  }
  /// Packaged content without (or with) its own "app_config.android".
  void UsePackagedCopy(const std::string* text) {
    if (contentRoot_.empty()) contentRoot_ = engine::Content::Root();
    std::string root = DataFolder() + "/content-" + std::to_string(++contentCopies_);
    engine::Files::CreateDirectory(root + "/resources");
    if (text) engine::Files::WriteText(root + "/resources/app_config.android", *text);
    engine::Content::SetRoot(root);
  }
  /// A seed whose first draw lies in [lo, hi).
  static uint64_t SeedWithDraw(double lo, double hi) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
      engine::Random::InitState(seed);
      double v = engine::Random::ValueDouble();
      if (v >= lo && v < hi) return seed;
    }
    ADD_FAILURE() << "no seed draws in [" << lo << ", " << hi << ")";
    return 0;
  }

 private:
  std::string contentRoot_;
  int contentCopies_ = 0;
};

}  // namespace Pipwick::testing
