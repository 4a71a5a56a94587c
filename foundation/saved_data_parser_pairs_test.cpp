/*
 * Feeds JSON texts to FromJson and Validate side by side and checks that they agree on acceptance
 * and on the message. One test holds well-formed JSON, mixing texts that the single scan settles
 * with texts that it hands to the tree reader. The other holds broken JSON, where just the start
 * of the message is fixed.
 */
#include "foundation/saved_data_parser_pairs.h"

#include <gtest/gtest.h>

namespace Pipwick {
namespace {

// The brackets keep an empty record ("") apart from a pair of empty strings ("[=]").
std::string Pairs(const SavedDataParserPairs& record) {
  std::string out;
  for (auto& p : record.pairs) out += "[" + p.k + "=" + p.v + "]";
  return out;
}

// The one-pass reader against what a tree reading gives, for every shape of record and member; the write
// task's check says yes exactly where the reader reads, with the reader's message.
TEST(SavedDataParserPairsTest, ReadsEveryShapeAsATreeReadingDoes) {
  struct Case {
    const char* text;
    bool reads;
    std::string pairs;  // as Pairs() writes them, or the message
  };
  // In the second case the number 5 stops the scan as irregular, and the tree reader's dump gives
  // it back as the text "5". The repeated "k" in the fourth stays with the scan, where the later
  // string overwrites the first.
  const std::vector<Case> cases = {
      {R"({"pairs":[{"k":"a","v":"1"},{"k":"b","v":"x\"y\n\u00e9"}]}   )", true, "[a=1][b=x\"y\n\xC3\xA9]"},
      {R"({"pairs":[{"k":"a","v":5},{"k":true,"v":{"x":[1,2]}}]})", true, R"([a=5][true={"x":[1,2]}])"},
      {R"({"pairs":[{"v":"only"},{"k":null,"v":null},{}]})", true, "[=only][=][=]"},
      {R"({"pairs":[{"k":"a","k":"b","v":"1","other":[{"k":"z"}]}]})", true, "[b=1]"},
      {R"({"other":{"pairs":[1]},"pairs":[{"k":"a","v":"1"}],"more":[[{}]]})", true, "[a=1]"},
      {R"({"pairs":[{"k":"a","v":"1"}],"pairs":[{"k":"b","v":"2"}]})", true, "[b=2]"},
      {R"({"pairs":3,"pairs":[{"k":"b","v":"2"}]})", true, "[b=2]"},
      {R"({"pairs":[{"k":"a","v":"1"}],"pairs":null})", true, ""},
      {R"({"pairs":null})", true, ""},
      {R"({})", true, ""},
      {R"([{"pairs":[]}])", false, "the save data is not a JSON object"},
      {R"("pairs")", false, "the save data is not a JSON object"},
      {R"(null)", false, "the save data is not a JSON object"},
      {R"({"pairs":{"k":"a"}})", false, "\"pairs\" is not a list"},
      {R"({"pairs":"a"})", false, "\"pairs\" is not a list"},
      {R"({"pairs":[{"k":"a","v":"1"},null]})", false, "an entry of \"pairs\" is not an object"},
      {R"({"pairs":[[]]})", false, "an entry of \"pairs\" is not an object"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    SavedDataParserPairs record;
    // A success must replace this pair and a failure must leave it, because FromJson assigns to
    // its output only once the whole text has been read.
    record.pairs.push_back({"kept", "on failure"});
    std::string error, checkError;
    ASSERT_EQ(SavedDataParserPairs::FromJson(c.text, record, error), c.reads) << error;
    EXPECT_EQ(SavedDataParserPairs::Validate(c.text, checkError), c.reads);
    if (c.reads) {
      EXPECT_EQ(Pairs(record), c.pairs);
    } else {
      EXPECT_EQ(error, c.pairs);
      EXPECT_EQ(checkError, c.pairs);
      EXPECT_EQ(Pairs(record), "[kept=on failure]");
    }
  }
}

TEST(SavedDataParserPairsTest, TextThatIsNotJsonGivesTheJsonReadersMessage) {
  for (const char* text : {"", "{\"pairs\":[{\"k\":\"a\"", "{\"pairs\":[]} x", "{\"pairs\":[{\"k\":\"\xFF\"}]}"}) {
    SCOPED_TRACE(text);
    SavedDataParserPairs record;
    std::string error, checkError;
    EXPECT_FALSE(SavedDataParserPairs::FromJson(text, record, error));
    EXPECT_FALSE(SavedDataParserPairs::Validate(text, checkError));
    // Searching backwards from position 0 makes this a prefix test.
    EXPECT_EQ(error.rfind("[json.exception.parse_error.101]", 0), 0u) << error;
    EXPECT_EQ(checkError, error);
  }
}

}  // namespace
}  // namespace Pipwick
