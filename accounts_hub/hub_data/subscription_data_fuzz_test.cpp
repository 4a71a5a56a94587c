#include <random>

#include <gtest/gtest.h>

#include "accounts_hub/hub_data/subscription_data.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "engine/text_parsing.h"

namespace Pipwick {
namespace {

using accounts_hub::testing::HubDataFixture;

class SubscriptionDataFuzzTest : public HubDataFixture {};

// Seeded mutations of a valid file, truncations and random bytes: the reader, the version, the unescape
// and the colour parsers never crash; each text applies either as itself (when it reads and its version is
// not below the packaged copy's) or as the packaged copy, with the one error line where it does not read.
TEST_F(SubscriptionDataFuzzTest, MutatedFilesApplyThemselvesOrThePackagedCopy) {
  std::string packagedText;
  ASSERT_TRUE(engine::Files::LoadResourceText("subscription_games_data", packagedText));
  SubscriptionData packaged;
  ASSERT_TRUE(SubscriptionData::FromText(packagedText, packaged));
  const auto packagedVersion = SubscriptionVersion::Parse(packaged.version);
  ASSERT_TRUE(packagedVersion);
  // A valid file of its own (higher version, another first record), to tell the two apart.
  std::string valid = packagedText;
  valid.replace(valid.find(packaged.version), packaged.version.size(), "9.4.2");
  valid.replace(valid.find(packaged.games[0].bundle), packaged.games[0].bundle.size(), "com.fuzz.file");

  std::mt19937 rng(20261227);
  auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
  const std::string alphabet = "{}[]\":,.0123456789-+eE \\unrtfalsenull\x01\xff\xc3";
  int fileTaken = 0, packagedTaken = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    switch (round % 3) {
      case 0: {  // a few byte edits of the valid file
        text = valid;
        for (int edits = 1 + static_cast<int>(pick(4)); edits > 0 && !text.empty(); --edits) {
          size_t at = pick(text.size());
          switch (pick(3)) {
            case 0: text[at] = alphabet[pick(alphabet.size())]; break;
            case 1: text.erase(at, 1 + pick(8)); break;
            default: text.insert(at, 1, alphabet[pick(alphabet.size())]); break;
          }
        }
        break;
      }
      case 1: text = valid.substr(0, pick(valid.size() + 1)); break;
      default:
        for (size_t n = pick(300); n > 0; --n) text += static_cast<char>(pick(256));
        break;
    }
    engine::Log::ClearHistory();
    SubscriptionData d;
    std::optional<SubscriptionVersion> v;
    const bool reads = SubscriptionData::FromText(text, d) && d.TryGetVersion(v);
    const bool takesFile = reads && v && packagedVersion->CompareTo(*v) <= 0;
    SubscriptionDataConfig::InitData(text);
    ASSERT_TRUE(SubscriptionDataConfig::isLoaded);
    const std::vector<GameData>& expected = takesFile ? d.games : packaged.games;
    ASSERT_EQ(SubscriptionDataConfig::gamesData.size(), expected.size()) << round;
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(SubscriptionDataConfig::gamesData[i].bundle, expected[i].bundle) << round;
    int errorLines = 0;
    for (const auto& e : engine::Log::History())
      if (e.text.rfind("Error while parsing subscription data: ", 0) == 0) ++errorLines;
    ASSERT_EQ(errorLines, reads ? 0 : 1) << round;
    (takesFile ? fileTaken : packagedTaken)++;

    // The other parsers take the same texts.
    SubscriptionVersion::Parse(text);
    engine::TextParsing::UnescapeBackslashes(text);
    engine::TextParsing::ParseHtmlColor(text.substr(0, 9));
    if (!text.empty()) engine::TextParsing::ParseHtmlColor("#" + text.substr(0, pick(9)));
  }
  EXPECT_GT(fileTaken, 0) << "some mutations still read";
  EXPECT_GT(packagedTaken, 0);
}

}  // namespace
}  // namespace Pipwick
