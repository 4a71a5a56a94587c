/*
 * Checks plain file operations, the preferences store and calendar arithmetic. The file tests work
 * in the persistent data folder and force failures by giving `Files::SetWriteFault` a predicate on
 * the target path, then look at what is left on the disk. The preferences tests write values, call
 * `RestartProcess` and read them back, or compare the saved text with what the JSON library
 * writes. The calendar test needs no files and so runs without the fixture.
 */
#include "engine/files.h"

#include <nlohmann/json.hpp>

#include "engine/preferences.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class FilesTest : public testing::EngineFixture {};

TEST_F(FilesTest, AtomicReplaceNeverLosesTheOldFileWhenTheWriteFails) {
  std::string path = Files::PersistentDataPath() + "/save.json";
  ASSERT_TRUE(Files::AtomicReplace(path, "old"));
  // The fault matches by substring. ".partial" occurs in the temporary name checked below but not
  // in the target's, while "save.json" occurs in both "save.json" and "save.json.partial".
  for (const char* failing : {".partial", "save.json"}) {
    Files::SetWriteFault([failing](const std::string& p) { return p.find(failing) != std::string::npos; });
    EXPECT_FALSE(Files::AtomicReplace(path, "new")) << failing;
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "old") << failing;
    // A failed replace also has to remove its temporary file, or leftovers would collect beside
    // the save.
    EXPECT_FALSE(Files::Exists(path + ".partial"));
  }
  // The last predicate still matches this path, so without clearing it the replace below would
  // fail too.
  Files::SetWriteFault(nullptr);
  EXPECT_TRUE(Files::AtomicReplace(path, "new"));
  std::string text;
  Files::ReadText(path, text);
  EXPECT_EQ(text, "new");
}

TEST_F(FilesTest, FlushedWritesReplaceAndLinksShareOneContent) {
  std::string path = Files::PersistentDataPath() + "/flushed.txt";
  // The first text has 19 characters and the second 6. A write that did not truncate would leave
  // "seconder first text".
  ASSERT_TRUE(Files::WriteTextFlushed(path, "a longer first text"));
  ASSERT_TRUE(Files::WriteTextFlushed(path, "second"));
  std::string text;
  ASSERT_TRUE(Files::ReadText(path, text));
  EXPECT_EQ(text, "second") << "the old content is replaced, not written over";
  ASSERT_TRUE(Files::Link(path, path + ".name"));
  EXPECT_FALSE(Files::Link(path, path + ".name")) << "a link never replaces an existing file";
  // The second name keeps the content when the first is deleted.
  ASSERT_TRUE(Files::Delete(path));
  ASSERT_TRUE(Files::ReadText(path + ".name", text));
  EXPECT_EQ(text, "second");
  EXPECT_FALSE(Files::Link(path, path + ".other")) << "no file to link";
  // Only the link's new name contains "faulted", not its source, so the hook judges a link by its
  // target. The two existence checks show that a refused write or link leaves no empty file
  // behind.
  Files::SetWriteFault([](const std::string& p) { return p.find("faulted") != std::string::npos; });
  EXPECT_FALSE(Files::WriteTextFlushed(Files::PersistentDataPath() + "/faulted.txt", "x"));
  EXPECT_FALSE(Files::Link(path + ".name", Files::PersistentDataPath() + "/faulted.link"));
  EXPECT_FALSE(Files::Exists(Files::PersistentDataPath() + "/faulted.txt"));
  EXPECT_FALSE(Files::Exists(Files::PersistentDataPath() + "/faulted.link"));
}

TEST_F(FilesTest, TextDropsByteOrderMarkAndBytesRoundTrip) {
  std::string path = Files::PersistentDataPath() + "/bom.txt";
  // EF BB BF is the UTF-8 byte-order mark. Reading as text drops it and gives two characters, but
  // the file keeps all five bytes, which the size of the copy confirms.
  ASSERT_TRUE(Files::WriteBytes(path, {0xEF, 0xBB, 0xBF, 'h', 'i'}));
  std::string text;
  ASSERT_TRUE(Files::ReadText(path, text));
  EXPECT_EQ(text, "hi");
  EXPECT_FALSE(Files::ReadText(path + ".missing", text));
  EXPECT_EQ(text, "hi") << "a failed read leaves the output alone";
  ASSERT_TRUE(Files::Copy(path, path + ".copy"));
  EXPECT_EQ(Files::Size(path + ".copy"), 5);
  EXPECT_TRUE(Files::Delete(path + ".copy"));
  EXPECT_FALSE(Files::Exists(path + ".copy"));
}

TEST_F(FilesTest, PreferencesSurviveANewProcess) {
  Preferences::SetInt("Music", 0);
  Preferences::SetFloat("volume", 0.25f);
  Preferences::SetString("name", "Pip");
  Preferences::SetString("gone", "x");
  Preferences::DeleteKey("gone");
  RestartProcess();
  // The default differs from the stored 0, so a lost key would read as 1 and a stored zero is told
  // apart from a missing entry.
  EXPECT_EQ(Preferences::GetInt("Music", 1), 0);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Preferences::GetString("name"), "Pip");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_EQ(Preferences::GetInt("name", 7), 7) << "a key of another type reads as the default";
  // The preferences folder is neither the data folder itself nor one of its parents, as its path
  // would then occur in the data path.
  EXPECT_EQ(Files::PersistentDataPath().find(Preferences::Folder()), std::string::npos);
}

// The preferences file is laid out exactly as the JSON writer lays out the same entries, for every kind of
// key and value text, and reads back.
TEST_F(FilesTest, PreferencesFileTextIsTheJsonWritersText) {
  const std::vector<std::string> texts = {"plain", "", "say \"hi\" \\ now", "tab\tline\n\x01\x7F",
                                          "Caf\xC3\xA9 \xF0\x9F\x90\xB1", "bad \xFF\xC3 utf-8", "~ {x} /"};
  nlohmann::json expected = nlohmann::json::object();
  for (size_t i = 0; i < texts.size(); ++i) {
    // Each text serves once as a key and once as a value, paired with its successor. The index
    // wraps, so the seventh key, "~ {x} /", gets "plain".
    Preferences::SetString(texts[i], texts[(i + 1) % texts.size()]);
    // An entry holds a type letter and a value. The JSON object sorts its keys, so the saved file
    // must be in key order too, whatever the order of the calls.
    expected[texts[i]] = {{"t", "s"}, {"v", texts[(i + 1) % texts.size()]}};
  }
  // The JSON value is a double, so 0.1f is expected as the widened 0.10000000149011612 and not as
  // 0.1. `std::to_string` gives six decimals, hence the key "float 0.100000" read below.
  for (float f : {0.1f, -2.5f, 3e38f}) {
    std::string key = "float " + std::to_string(f);
    Preferences::SetFloat(key, f);
    expected[key] = {{"t", "f"}, {"v", f}};
  }
  for (int i : {0, -7, 2147483647}) {
    std::string key = "int " + std::to_string(i);
    Preferences::SetInt(key, i);
    expected[key] = {{"t", "i"}, {"v", i}};
  }
  ASSERT_TRUE(Preferences::Save());
  std::string text;
  ASSERT_TRUE(Files::ReadText(PrefsFolder() + "/preferences.json", text));
  // Indented by one space with non-ASCII text left unescaped. The `replace` handler turns invalid
  // UTF-8 into U+FFFD; the default handler would throw on the "bad" text.
  EXPECT_EQ(text, expected.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  RestartProcess();
  EXPECT_EQ(Preferences::GetString("plain"), "");
  EXPECT_EQ(Preferences::GetString("say \"hi\" \\ now"), "tab\tline\n\x01\x7F");
  EXPECT_EQ(Preferences::GetFloat("float 0.100000"), 0.1f);
  EXPECT_EQ(Preferences::GetInt("int 2147483647"), 2147483647);
  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  ASSERT_TRUE(Files::ReadText(PrefsFolder() + "/preferences.json", text));
  EXPECT_EQ(text, "{}");
}

TEST_F(FilesTest, DamagedPreferencesFileIsIgnored) {
  Files::CreateDirectory(PrefsFolder());
  // The broken file is put in place before this test's first `Preferences` call, so the read below
  // meets it. It must give the default and a log line.
  Files::WriteText(PrefsFolder() + "/preferences.json", "{broken");
  EXPECT_EQ(Preferences::GetInt("Music", 1), 1);
  EXPECT_TRUE(LogContains("Preferences: the preferences file is damaged"));
}

TEST(DateTimeTest, CalendarRoundTrips) {
  // `dow` counts from Sunday as 0: 31 December 2000 was a Sunday, and 29 February 2024 a Thursday,
  // 4.
  struct Case { int y, mo, d, h, mi, s; int dow; };
  for (auto c : std::initializer_list<Case>{{2024, 2, 29, 23, 59, 59, 4}, {1970, 1, 1, 0, 0, 0, 4},
                                           {2000, 12, 31, 12, 30, 0, 0}, {1, 1, 1, 0, 0, 0, 1}}) {
    DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.DayOfWeek(), c.dow) << t.ToIsoString();
  }
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ToUnixSeconds(), 0);
  EXPECT_FALSE(DateTime::IsValid(2023, 2, 29));
  // Two days, because 29 February lies between the dates in 2024; in 2023 the same dates are one
  // day apart.
  EXPECT_DOUBLE_EQ(DateTime::FromParts(2024, 3, 1).SecondsSince(DateTime::FromParts(2024, 2, 28)), 2 * 86400.0);
}

}  // namespace
}  // namespace engine
