/*
 * Runs the file operations against real files in the persistent data folder and checks both the
 * codes handed back and what is left on disk. A typical test starts operations, then lets
 * StepUntil advance frames until a callback has changed a captured local, because answers come
 * from a routine on the main thread. The callbacks hold those locals by reference, so the wait
 * also keeps them alive until the answer. Files is used directly to prepare or inspect a file,
 * which keeps that step independent of the wrapper's queues. The last three tests drive the asset
 * bundle loader in the same way.
 */
#include "foundation/file_wrapper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/asset_bundles_wrapper.h"

namespace Pipwick {
namespace {

using engine::Files;

// Record for the JSON tests. Deserialize builds it with T record{}, so it needs a default
// constructor, and one Fields list gives the key names for writing as well as reading.
struct Saved {
  std::string name;
  int count = 0;
  std::optional<std::vector<int>> list;
  template <class F>
  void Fields(F& f) {
    f("name", name);
    f("count", count);
    f("list", list);
  }
};

class FileWrapperTest : public engine::testing::EngineFixture {
 protected:
  std::string Path(const std::string& name) { return Files::PersistentDataPath() + "/" + name; }
};

TEST_F(FileWrapperTest, WritesToOnePathLandInCallOrder) {
  std::vector<std::string> order;
  // Each callback checks its own code and notes its name, so the vector shows the order of the
  // answers as well as their number.
  FileWrapper::WriteFileAsync(Path("a.txt"), "first", [&](FileTaskCode c) {
    EXPECT_EQ(c, FileTaskCode::Success);
    order.push_back("first");
  });
  FileWrapper::WriteFileAsync(Path("a.txt"), "second", [&](FileTaskCode c) {
    EXPECT_EQ(c, FileTaskCode::Success);
    order.push_back("second");
  });
  // The writes may already be done on a fast worker; while they are not, they share one queue.
  EXPECT_LE(FileWrapper::PendingPathCount(), 1) << "one queue for the path";
  ASSERT_TRUE(StepUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  std::string text;
  // Read straight from disk: "second" must have replaced "first" completely, not been joined to
  // it.
  ASSERT_TRUE(Files::ReadText(Path("a.txt"), text));
  EXPECT_EQ(text, "second");
  EXPECT_EQ(FileWrapper::PendingPathCount(), 0) << "no queue once the path has no work";
  // The text written beside the file must be gone after the rename.
  EXPECT_FALSE(Files::Exists(Path("a.txt.partial")));
}

TEST_F(FileWrapperTest, ReadOfAMissingFileAnswersOnALaterFrame) {
  bool answered = false;
  // The callback compares against this frame number with a strict greater-than, so an answer
  // within the calling frame fails.
  long frameAtCall = engine::Time::frameCount();
  FileWrapper::ReadFileAsync(Path("missing.txt"), [&](FileTaskCode c, const std::string& text) {
    EXPECT_TRUE(engine::MainThread::IsMainThread());
    EXPECT_GT(engine::Time::frameCount(), frameAtCall);
    EXPECT_EQ(c, FileTaskCode::FileNotFound);
    EXPECT_EQ(text, "") << "the failure's text is not handed on";
    answered = true;
  });
  // No frame has been stepped yet, so a true value here would mean the call answered before
  // returning.
  EXPECT_FALSE(answered);
  EXPECT_TRUE(StepUntil([&] { return answered; }));
}

TEST_F(FileWrapperTest, AppendCreatesAndExtendsAndReadGivesTheWholeText) {
  // The appends get no callback. The read below queues behind them on the same path, so waiting
  // for the read alone is enough to know both have run.
  FileWrapper::AppendFileAsync(Path("log.txt"), "one\n");
  FileWrapper::AppendFileAsync(Path("log.txt"), "two\n");
  std::string read;
  // NotCompleted doubles as the "no answer yet" mark; the wait ends on whatever other code
  // arrives.
  FileTaskCode code = FileTaskCode::NotCompleted;
  FileWrapper::ReadFileAsync(Path("log.txt"), [&](FileTaskCode c, const std::string& text) {
    code = c;
    read = text;
  });
  ASSERT_TRUE(StepUntil([&] { return code != FileTaskCode::NotCompleted; }));
  EXPECT_EQ(code, FileTaskCode::Success);
  EXPECT_EQ(read, "one\ntwo\n");
}

// Three operations share one path whose folder is missing. Each failure has to start the next in
// the queue; if one stalled it, the vector would never reach three codes and the wait would fail.
TEST_F(FileWrapperTest, FailuresAnswerErrorAndTheQueueMovesOn) {
  std::vector<FileTaskCode> codes;
  auto note = [&](FileTaskCode c) { codes.push_back(c); };
  FileWrapper::WriteFileAsync(Path("no/such/folder/x.txt"), "x", note);
  FileWrapper::AppendFileAsync(Path("no/such/folder/x.txt"), "x", note);
  FileWrapper::WriteFileAsync(Path("no/such/folder/x.txt"), "x", note);
  ASSERT_TRUE(StepUntil([&] { return codes.size() == 3; }));
  EXPECT_EQ(codes, (std::vector<FileTaskCode>(3, FileTaskCode::Error)));
  // A failed write must not create the missing folders on its way.
  EXPECT_FALSE(Files::DirectoryExists(Path("no")));
  EXPECT_EQ(FileWrapper::PendingPathCount(), 0);
}

TEST_F(FileWrapperTest, AFailedWriteLeavesTheOldTextWhole) {
  // The old text is complete JSON and the new one is cut short, so a partly replaced file could
  // not pass for the old one.
  ASSERT_TRUE(Files::WriteText(Path("cache.json"), "{\"good\": true}"));
  std::string target = Path("cache.json");
  // The predicate selects this one path and holds its own copy of the name.
  Files::SetWriteFault([target](const std::string& p) { return p == target; });
  FileTaskCode code = FileTaskCode::NotCompleted;
  FileWrapper::WriteFileAsync(target, "{\"new\"", [&](FileTaskCode c) { code = c; });
  ASSERT_TRUE(StepUntil([&] { return code != FileTaskCode::NotCompleted; }));
  Files::SetWriteFault(nullptr);
  EXPECT_EQ(code, FileTaskCode::Error);
  std::string text;
  ASSERT_TRUE(Files::ReadText(target, text));
  EXPECT_EQ(text, "{\"good\": true}");
}

// There is no StepUntil here on purpose: both codes must be set by the time the calls return.
TEST_F(FileWrapperTest, AnEmptyPathAnswersAtOnce) {
  FileTaskCode write = FileTaskCode::NotCompleted, read = FileTaskCode::NotCompleted;
  FileWrapper::WriteFileAsync("", "x", [&](FileTaskCode c) { write = c; });
  FileWrapper::ReadFileAsync("", [&](FileTaskCode c, const std::string&) { read = c; });
  EXPECT_EQ(write, FileTaskCode::FileNotFound);
  EXPECT_EQ(read, FileTaskCode::FileNotFound);
  // The default callback is null, so the immediate answer has to check for that before calling it.
  FileWrapper::WriteFileAsync("", "no callback is fine");
  EXPECT_EQ(FileWrapper::PendingPathCount(), 0);
}

TEST_F(FileWrapperTest, DifferentPathsRunSideBySide) {
  // Counts successes only: an Error adds 0, leaves the sum below 8 and makes the wait fail. A
  // plain int is enough because the callbacks run on the main thread.
  int done = 0;
  for (int i = 0; i < 8; ++i)
    FileWrapper::WriteFileAsync(Path("f" + std::to_string(i) + ".txt"), std::to_string(i),
                                [&](FileTaskCode c) { done += c == FileTaskCode::Success; });
  ASSERT_TRUE(StepUntil([&] { return done == 8; }));
  for (int i = 0; i < 8; ++i) {
    std::string text;
    ASSERT_TRUE(Files::ReadText(Path("f" + std::to_string(i) + ".txt"), text));
    // Every file holds its own number, so contents swapped between parallel writes would show.
    EXPECT_EQ(text, std::to_string(i));
  }
}

TEST_F(FileWrapperTest, SerializeAndDeserializeARecord) {
  FileTaskCode code = FileTaskCode::NotCompleted;
  // The record is a temporary; the routine takes its own copy, so it may be gone before the text
  // is made.
  FileWrapper::Serialize(Path("rec.json"), Saved{"pet", 3, std::vector<int>{1, 2}}, [&](FileTaskCode c) { code = c; });
  ASSERT_TRUE(StepUntil([&] { return code != FileTaskCode::NotCompleted; }));
  EXPECT_EQ(code, FileTaskCode::Success);

  std::optional<Saved> back;
  // A separate flag is needed because an empty optional is also an answer.
  bool answered = false;
  // The type is spelled out because T cannot be deduced from a lambda.
  FileWrapper::Deserialize<Saved>(Path("rec.json"), [&](std::optional<Saved> r) {
    back = r;
    answered = true;
  });
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->name, "pet");
  EXPECT_EQ(back->count, 3);
  EXPECT_EQ(back->list, (std::optional<std::vector<int>>{{1, 2}}));
}

// Covers three ways to fail: no file, JSON that breaks off, and valid JSON with text where count
// needs a number. All three must still answer, each with an empty optional.
TEST_F(FileWrapperTest, DeserializeGivesNothingOnAnyFailure) {
  ASSERT_TRUE(Files::WriteText(Path("broken.json"), "{\"count\": "));
  ASSERT_TRUE(Files::WriteText(Path("wrong.json"), "{\"count\": \"many\"}"));
  int answers = 0, records = 0;
  for (const char* name : {"missing.json", "broken.json", "wrong.json"})
    FileWrapper::Deserialize<Saved>(Path(name), [&](std::optional<Saved> r) {
      ++answers;
      records += r.has_value();
    });
  ASSERT_TRUE(StepUntil([&] { return answers == 3; }));
  EXPECT_EQ(records, 0);
}

TEST_F(FileWrapperTest, SerializeOfARecordWithoutJsonTextAnswersError) {
  FileTaskCode code = FileTaskCode::NotCompleted;
  // The bytes ff and fe never occur in UTF-8, so the name cannot become JSON text.
  // SerializeRoutine then sees an empty string and answers Error without starting a write, which
  // is why no file may exist afterwards.
  FileWrapper::Serialize(Path("bad.json"), Saved{"\xff\xfe", 0, std::nullopt}, [&](FileTaskCode c) { code = c; });
  ASSERT_TRUE(StepUntil([&] { return code != FileTaskCode::NotCompleted; }));
  EXPECT_EQ(code, FileTaskCode::Error);
  EXPECT_FALSE(Files::Exists(Path("bad.json")));
}

TEST_F(FileWrapperTest, TheFirstInstanceStaysAndALaterOneGoesAtOnce) {
  FileWrapper* first = FileWrapper::EnsureInstance();
  ASSERT_NE(first, nullptr);
  // A Ref turns false once its object is destroyed, so it can be tested where a raw pointer could
  // not.
  engine::Ref<FileWrapper> firstRef(first);
  auto* copy = engine::GameObject::Create("SecondFileWrapper");
  engine::Ref<engine::GameObject> copyRef(copy);
  copy->AddComponent<FileWrapper>();
  EXPECT_FALSE(copyRef) << "destroyed at once, not at the end of the frame";
  EXPECT_EQ(FileWrapper::instance(), first);

  LoadScene(R"({"objects": [{"name": "Other"}]})", "Other");
  Step();
  EXPECT_TRUE(firstRef) << "kept across scene loads";
  bool answered = false;
  // Being alive is not enough: the kept instance must still run routines after the load, or this
  // write would never answer.
  FileWrapper::WriteFileAsync(Path("after-load.txt"), "x", [&](FileTaskCode) { answered = true; });
  EXPECT_TRUE(StepUntil([&] { return answered; }));
}

// A missing bundle is a normal result: the load finishes with a null bundle and is not marked as
// faulted.
TEST_F(FileWrapperTest, AssetBundleLoaderRunsAndFindsNoBundle) {
  auto load = AssetBundlesWrapper::LoadAssetBundle("characters");
  ASSERT_FALSE(load->isDone);
  ASSERT_TRUE(StepUntil([&] { return load->isDone; }));
  EXPECT_FALSE(load->isFaulted);
  EXPECT_EQ(load->bundle, nullptr) << "no bundles are packaged";
}

TEST_F(FileWrapperTest, AssetBundleLoaderReadsAPackagedBundle) {
  std::string oldRoot = engine::Content::Root();
  engine::Content::SetRoot(DataFolder() + "/content");
  ASSERT_TRUE(Files::WriteText(DataFolder() + "/content/StreamingAssets/AssetBundles/CustomPlatform/hats", "bundle"));
  auto load = AssetBundlesWrapper::LoadAssetBundle("hats");
  // The result is kept in a local so that the content root is put back before an ASSERT can leave
  // the test.
  bool done = StepUntil([&] { return load->isDone; });
  engine::Content::SetRoot(oldRoot);
  ASSERT_TRUE(done);
  ASSERT_NE(load->bundle, nullptr);
  EXPECT_EQ(load->bundle->name(), "hats");
  // The file's text "bundle" is 6 bytes long.
  EXPECT_EQ(load->bundle->data().size(), 6u);
}

TEST_F(FileWrapperTest, AssetBundleLoaderRefusesAnUnsupportedPlatform) {
  engine::Application::Facts().platformName = "LinuxPlayer";
  auto load = AssetBundlesWrapper::LoadAssetBundle("hats");
  // Checked without stepping a frame: the refusal is complete when the call returns.
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(load->bundle, nullptr);
  EXPECT_TRUE(LogContains("Platform not supported: LinuxPlayer"));
}

}  // namespace
}  // namespace Pipwick
