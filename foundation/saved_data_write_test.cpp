// The write task's files: what each write leaves on disk, and what a refused or cut write leaves alone.
#include <sys/stat.h>

#include "engine/files.h"
#include "engine/url.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick {
namespace {

using engine::Files;

// The tests write through `SavedData::WriteSaveFiles` into the fixture's data folder and then look
// at the names, contents and inodes left there.
class SavedDataWriteTest : public testing::FoundationFixture {
 protected:
  void Write(const std::string& text) { SavedData::WriteSaveFiles(DataFolder(), text); }
  static std::string Text(const std::string& value) {
    StringDictionary d;
    d.Set("value", value);
    return SavedData::GenerateJSON(d);
  }
  // The inode tells a renamed file from a copied one: a rename keeps it, a copy gets a new one. A
  // name that can't be read gives 0.
  ino_t Inode(const std::string& name) const {
    struct stat st {};
    return ::stat(Path(name).c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

TEST_F(SavedDataWriteTest, EachWriteKeepsThePreviousMainFileAsTheBackup) {
  Write(Text("1"));
  std::string first = Read("saved_data.json");
  EXPECT_EQ(first, SavedData::AddPadding(Text("1")));
  // The first write leaves the temp file beside the main file, both with the same text.
  EXPECT_EQ(Read("saved_data_temp.json"), first);
  EXPECT_FALSE(Files::Exists(Path("saved_data_backup.json")));
  for (const char* value : {"2", "3"}) {
    SCOPED_TRACE(value);
    std::string previous = Read("saved_data.json");
    // Taken before the write, because afterwards the main name belongs to the new file and only
    // the backup can still carry this inode.
    ino_t previousFile = Inode("saved_data.json");
    Write(Text(value));
    EXPECT_EQ(Read("saved_data.json"), SavedData::AddPadding(Text(value)));
    EXPECT_EQ(Read("saved_data_backup.json"), previous) << "the new temp file never writes through an old name";
    EXPECT_EQ(Inode("saved_data_backup.json"), previousFile) << "the backup is the previous file, not a copy";
    EXPECT_FALSE(Files::Exists(Path("saved_data_temp.json")));
    EXPECT_FALSE(Files::Exists(Path("saved_data_backup.json.partial")));
  }
  EXPECT_FALSE(LogContains("SavedData::SaveToFile"));
}

TEST_F(SavedDataWriteTest, APartialBackupNameLeftByACutWriteIsReplaced) {
  Write(Text("1"));
  Write(Text("2"));
  // Stands for a write that stopped halfway. The next write must get past the occupied name, and
  // this text must not end up in the backup, which has to hold "2", the main text just before the
  // write of "3".
  Files::WriteText(Path("saved_data_backup.json.partial"), "left by a cut write");
  Write(Text("3"));
  EXPECT_EQ(Read("saved_data_backup.json"), SavedData::AddPadding(Text("2")));
  EXPECT_EQ(Read("saved_data.json"), SavedData::AddPadding(Text("3")));
  EXPECT_FALSE(Files::Exists(Path("saved_data_backup.json.partial")));
  EXPECT_FALSE(LogContains("SavedData::SaveToFile"));
}

TEST_F(SavedDataWriteTest, TextTheReaderWouldRefuseTouchesNoFile) {
  // Two writes are needed: the first leaves a temp file and no backup, while after the second the
  // backup exists and the temp file is gone. A temp file found in the loop can then only come from
  // a refused write.
  Write(Text("1"));
  Write(Text("2"));
  std::string main = Read("saved_data.json"), backup = Read("saved_data_backup.json");
  auto sink = InstallSink();
  // Each text fails at a different stage: the first has a bare quote inside a value and does not
  // parse, the second parses but holds an object under "pairs", and the third is valid JSON with a
  // list at the top.
  for (const char* text : {"{\n\t\"pairs\":[\n\t\t{\"k\":\"a\",\"v\":\"b\"c\"}\n\t]\n}", "{\"pairs\":{}}", "[]"}) {
    SCOPED_TRACE(text);
    Write(text);
    EXPECT_EQ(Read("saved_data.json"), main);
    EXPECT_EQ(Read("saved_data_backup.json"), backup);
    EXPECT_FALSE(Files::Exists(Path("saved_data_temp.json")));
  }
  ASSERT_EQ(sink->gets.size(), 3u) << "one report each, sent at once on the main thread";
  // Reports arrive in the order of the writes, so index 1 belongs to the "pairs" text. The message
  // is looked for in escaped form because it travels inside a request URL.
  EXPECT_NE(sink->gets[1].find(engine::Url::EscapeDataString("SavedData::IsJsonFileValid: \"pairs\" is not a list")),
            std::string::npos);
  EXPECT_TRUE(LogContains("SavedData::IsJsonFileValid: the save data is not a JSON object"));
  EXPECT_TRUE(LogContains("SavedData::IsJsonFileValid: [json.exception.parse_error.101]"));
}

}  // namespace
}  // namespace Pipwick
