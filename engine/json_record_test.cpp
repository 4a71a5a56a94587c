/*
 * Checks the record reader and writer from end to end, through `FromText` and `ToText`. `Sample`
 * has a field of each scalar type plus lists, optionals and nested `Variant` records, so a read of
 * it passes through the scalar conversions and the recursive templates. The tests cover defaults,
 * nesting, lenient conversion, failures, and writing followed by reading back.
 */
#include "engine/json_record.h"

#include <gtest/gtest.h>

namespace engine::json {
namespace {

struct Variant {
  int variant_id = 0;
  std::optional<std::string> parameters;
  template <class F>
  void Fields(F& f) {
    f("variant_id", variant_id);
    f("parameters", parameters);
  }
};

// Several defaults are deliberately not the zero of their type (7, 1.0, 5.0f, "default"), so a
// test can tell a field left alone from one that was cleared.
struct Sample {
  bool enabled = false;
  int count = 7;
  int64_t big = 0;
  double share = 1.0;
  float cap = 5.0f;
  std::string name = "default";
  std::optional<std::string> maybe;
  std::optional<std::vector<Variant>> variants;
  std::vector<int> ids;
  std::optional<Variant> single;
  template <class F>
  void Fields(F& f) {
    f("enabled", enabled);
    f("count", count);
    f("big", big);
    f("share", share);
    f("cap", cap);
    f("name", name);
    f("maybe", maybe);
    f("variants", variants);
    f("ids", ids);
    f("single", single);
  }
};

TEST(JsonRecordTest, MissingAndNullKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  Sample s;
  // The nulls stop in `Reader`, before any conversion: `count` is an int and would otherwise fail
  // on null instead of staying 7.
  ASSERT_TRUE(FromText(R"({"unknown": {"deep": [1, 2]}, "count": null, "maybe": null})", s));
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.count, 7);
  EXPECT_DOUBLE_EQ(s.share, 1.0);
  EXPECT_FLOAT_EQ(s.cap, 5.0f);
  EXPECT_EQ(s.name, "default");
  EXPECT_FALSE(s.maybe.has_value());
  EXPECT_FALSE(s.variants.has_value());
  EXPECT_FALSE(s.single.has_value());
}

TEST(JsonRecordTest, ReadsNestedListsAndRecords) {
  Sample s;
  // 9000000000 does not fit 32 bits, so it shows that `big` is read at full width. The empty text
  // in `maybe` must come back as a present value, distinct from an absent one.
  ASSERT_TRUE(FromText(R"({"enabled": true, "count": 3, "big": 9000000000, "share": 0.25, "cap": 2.5,
      "name": "x", "maybe": "", "ids": [4, 5],
      "variants": [{"variant_id": 1, "parameters": "a=1"}, {"variant_id": 2}], "single": {"variant_id": 9}})",
                       s));
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.big, 9000000000LL);
  EXPECT_DOUBLE_EQ(s.share, 0.25);
  EXPECT_EQ(s.maybe, std::optional<std::string>(""));
  EXPECT_EQ(s.ids, (std::vector<int>{4, 5}));
  ASSERT_TRUE(s.variants.has_value());
  ASSERT_EQ(s.variants->size(), 2u);
  EXPECT_EQ((*s.variants)[0].parameters, std::optional<std::string>("a=1"));
  EXPECT_EQ((*s.variants)[1].variant_id, 2);
  EXPECT_FALSE((*s.variants)[1].parameters.has_value());
  EXPECT_EQ(s.single->variant_id, 9);
}

TEST(JsonRecordTest, ConvertsLenientlyLikeACommonJsonReader) {
  Sample s;
  ASSERT_TRUE(FromText(R"({"enabled": "True", "count": "12", "share": "0.5", "cap": 3, "name": 42})", s));
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.count, 12);
  EXPECT_DOUBLE_EQ(s.share, 0.5);
  EXPECT_FLOAT_EQ(s.cap, 3.0f);
  EXPECT_EQ(s.name, "42");
  // `s` is reused, but `FromJson` fills a fresh record and then moves it over, so these values
  // come from this text and not from the read above.
  ASSERT_TRUE(FromText(R"({"enabled": 1, "count": 4.0})", s));
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.count, 4);
}

TEST(JsonRecordTest, AValueThatDoesNotConvertFailsTheReadAndLeavesTheRecord) {
  struct Case {
    const char* text;
    const char* pathInMessage;
  };
  // One case per kind of refusal: text that is no number, a fraction, a value above the int
  // maximum of 2147483647, an unknown bool word, an object in place of a list, a bad field inside
  // a list item, and a list in place of text. The nested case expects the full path, with the
  // item's index.
  for (auto [text, path] : std::initializer_list<Case>{
           {R"({"count": "many"})", "count"},
           {R"({"count": 1.5})", "count"},
           {R"({"count": 3000000000})", "count"},
           {R"({"enabled": "yes"})", "enabled"},
           {R"({"variants": {"variant_id": 1}})", "variants"},
           {R"({"variants": [{"variant_id": "x"}]})", "variants[0].variant_id"},
           {R"({"name": [1]})", "name"},
       }) {
    Sample s;
    // 99 is neither the default nor a value in the texts, so both a partial write and a reset to
    // defaults would show.
    s.count = 99;
    std::string error;
    EXPECT_FALSE(FromText(text, s, &error)) << text;
    EXPECT_NE(error.find(path), std::string::npos) << text << " -> " << error;
    EXPECT_EQ(s.count, 99) << text;
  }
}

TEST(JsonRecordTest, TextThatIsNotARecord) {
  Sample s;
  std::string error;
  EXPECT_FALSE(FromText("{\"count\": 1", s, &error));
  EXPECT_FALSE(error.empty()) << "the parser's message";
  // `error` still holds the parser's message from the call above, so this also proves that null
  // clears it.
  EXPECT_FALSE(FromText("null", s, &error));
  EXPECT_TRUE(error.empty()) << "null is no record, and no parse error either";
  EXPECT_FALSE(FromText("[1, 2]", s, &error));
  EXPECT_NE(error.find("expected an object"), std::string::npos);
}

TEST(JsonRecordTest, WritesFieldsInRecordOrderAndReadsThemBack) {
  Sample s;
  s.variants = std::vector<Variant>{{3, "p"}};
  std::string text = ToText(s);
  // The first 43 characters end just before the value of `share`, so the check covers field order
  // without depending on how a double is printed.
  EXPECT_EQ(text.substr(0, 43), R"({"enabled":false,"count":7,"big":0,"share":)");
  EXPECT_NE(text.find(R"("maybe":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("variants":[{"variant_id":3,"parameters":"p"}])"), std::string::npos);
  Sample back;
  // Moves `count` off its default, so the 7 below can only come from the text.
  back.count = 0;
  ASSERT_TRUE(FromText(text, back));
  EXPECT_EQ(back.count, 7);
  EXPECT_EQ((*back.variants)[0].parameters, std::optional<std::string>("p"));
}

TEST(JsonRecordTest, TextThatIsNotUtf8CannotBeWritten) {
  Sample s;
  // The bytes FF and FE never occur in UTF-8, so `dump` throws and `ToText` turns that into an
  // empty result with a message.
  s.name = "\xff\xfe";
  std::string error;
  EXPECT_EQ(ToText(s, -1, &error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::json
