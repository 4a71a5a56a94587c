/*
 * Runs the local half of the snapshot service on real files: creating, listing, loading, deleting
 * and resetting, plus the rules for names and exclusions. A test starts from seeded data that hold
 * 5 coins and one snapshot named "old", changes the files or the store, calls the service and
 * compares the result on disk with what it expects. The fixture's subscriptions gather raised
 * events in `messages` and `deleted`, so outcomes are checked through them as well. Loads and
 * resets leave work on the task pool, so tests wait for it to be idle before they look at the
 * store or the files.
 */
#include "debug/snapshots/game_snapshot_controller.h"

#include <unistd.h>

#include "debug/testing/snapshot_fixture.h"
#include "engine/content.h"
#include "engine/scene.h"

namespace {

using Pipwick::GameSnapshot;
using Pipwick::GameSnapshotController;
using Pipwick::SavedData;
using Pipwick::SnapshotStorageType;
using Message = GameSnapshotController::Message;
using Type = GameSnapshotController::Message::Type;

// A live object of the running scene that writes what it holds when it goes, as the house does.
class SavesCoinsOnDestroy : public engine::Component {
 public:
  // Writes 99 coins at the last moment of the old scene. If the data were replaced before the
  // scene is gone, this value would end up over the restored one.
  void OnDestroy() override {
    SavedData::SetInt("Coins", 99);
    SavedData::Save();
  }
};

class GameSnapshotControllerTest : public debug_console::testing::SnapshotFixture {
 protected:
  // The registered name is what the scene JSON gives as a component's "type", so it has to match
  // the text passed to `LoadScene`.
  void RegisterComponents() override {
    SnapshotFixture::RegisterComponents();
    engine::ComponentRegistry::Register<SavesCoinsOnDestroy>("SavesCoinsOnDestroy");
  }
  void SetUp() override {
    SnapshotFixture::SetUp();
    SeedData();
    messages_ = GameSnapshotController::MessageEvent().Subscribe([this](Message m) { messages.push_back(m); });
    deleted_ = GameSnapshotController::OnSnapshotDeletedEvent().Subscribe([this](GameSnapshot s) { deleted.push_back(s); });
  }
  /// Names of the folders directly inside `game_snapshots`.
  std::vector<std::string> SnapshotFolders() {
    // Callers compare the result with an ordered list, so they depend on the listing coming back
    // sorted by name.
    std::vector<std::string> names;
    engine::Files::ListDirectories(GameSnapshotController::snapshots_folder_path(), names);
    return names;
  }
  /// What lies beside the data folder: the fixture's two folders, and no staging folder left behind.
  std::vector<std::string> BesideTheData() {
    std::vector<std::string> names;
    engine::Files::ListDirectories(DataFolder() + "/..", names);
    return names;
  }
  void SetCoins(int coins) {
    SavedData::SetInt("Coins", coins);
    SavedData::Save();
    // Lets the work a save leaves on the task pool finish, so that a test which then lists or
    // copies files sees the new state.
    engine::TaskPool::WaitIdle();
  }

  std::vector<Message> messages;
  std::vector<GameSnapshot> deleted;

 private:
  // Declared after the two vectors and therefore destroyed before them, as the callbacks append to
  // those vectors.
  engine::Subscription messages_, deleted_;
};

// The store's files as they lie in the seeded data. A store that starts from nothing leaves
// another pair, as the reset test shows.
const std::set<std::string> SAVES = {"saved_data.json", "saved_data_backup.json"};

// Takes the first set by value, so shared constants such as `SAVES` stay unchanged; names in both
// sets count once.
std::set<std::string> With(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST_F(GameSnapshotControllerTest, ASnapshotHoldsTheDataWithoutTheExcludedFilesAndReplacesAnOldOne) {
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("s1"));
  EXPECT_EQ(FilesBelow("game_snapshots/s1"), With(SAVES, {"Picture0.png", "sub/a.txt"}));
  EXPECT_EQ(Read("game_snapshots/s1/sub/a.txt"), "a");
  // Folders left empty by the exclusions are not kept.
  EXPECT_FALSE(engine::Files::DirectoryExists(Path("game_snapshots/s1/cache")));
  EXPECT_FALSE(engine::Files::DirectoryExists(Path("game_snapshots/s1/no_backup")));
  EXPECT_TRUE(messages.empty());

  // One file is added and one removed before the name is used again. Copying over the old folder
  // would leave both sub/a.txt and sub/b.txt in it; finding just sub/b.txt shows that the old
  // snapshot was replaced.
  Write("sub/b.txt", "b");
  ASSERT_TRUE(engine::Files::Delete(Path("sub/a.txt")));
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("s1"));
  EXPECT_EQ(FilesBelow("game_snapshots/s1"), With(SAVES, {"Picture0.png", "sub/b.txt"}));

  auto listed = GameSnapshotController::GetLocalSnapshots();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "old");
  EXPECT_EQ(listed[1].name, "s1");
  EXPECT_EQ(listed[1].storage_type, SnapshotStorageType::Local);
  EXPECT_EQ(listed[1].path, GameSnapshotController::snapshots_folder_path() + "/s1");
  // An optional equals a plain value only when it holds one, so this also checks that the snapshot
  // was found.
  EXPECT_EQ(GameSnapshotController::GetLocalSnapshot("s1"), listed[1]);
  EXPECT_EQ(GameSnapshotController::GetLocalSnapshot("none"), std::nullopt);
}

TEST_F(GameSnapshotControllerTest, ResetDeletesTheDataFilesAndKeepsFoldersAndWhatIsExcluded) {
  GameSnapshotController::ResetSavedData();
  engine::TaskPool::WaitIdle();
  // The store was read again from nothing: a fresh save with no coins.
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 0);
  // The seeded backup, the picture and the text file are gone. The two store files listed here
  // belong to the fresh save, which is why the set differs from `SAVES`.
  EXPECT_EQ(FilesBelow(), With(Kept(), {"saved_data.json", "saved_data_temp.json"}));
  EXPECT_TRUE(engine::Files::DirectoryExists(Path("sub")));
  EXPECT_EQ(messages, (std::vector<Message>{{"Saved data resetted", Type::Success}}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Start");
}

TEST_F(GameSnapshotControllerTest, LoadPutsBackEveryFileOfTheSnapshotAndRereadsTheStore) {
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("s1"));
  // The next four lines make one change of each kind: a store value, a missing file, a changed
  // file and an additional file.
  SetCoins(9);
  ASSERT_TRUE(engine::Files::Delete(Path("sub/a.txt")));
  Write("Picture0.png", "changed");
  Write("later.txt", "later");

  GameSnapshotController::LoadLocal(*GameSnapshotController::GetLocalSnapshot("s1"));
  engine::TaskPool::WaitIdle();
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 5);
  EXPECT_EQ(Read("sub/a.txt"), "a");
  EXPECT_EQ(Read("Picture0.png"), "picture 0");
  // later.txt is absent from the expected set, so a load also deletes files the snapshot does not
  // know. The s1 paths show that loading leaves the snapshot itself in place.
  EXPECT_EQ(FilesBelow(), With(With(Kept(), SAVES), {"Picture0.png", "sub/a.txt", "game_snapshots/s1/Picture0.png",
                                                      "game_snapshots/s1/sub/a.txt", "game_snapshots/s1/saved_data.json",
                                                      "game_snapshots/s1/saved_data_backup.json"}));
  EXPECT_EQ(messages, (std::vector<Message>{{"Loaded 's1'", Type::Success}}));
  EXPECT_EQ(BesideTheData(), (std::vector<std::string>{"files", "preferences"}));

  // After the restart the 5 coins have to come from the files, not from a store still in memory.
  RestartProcess();
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 5);
}

TEST_F(GameSnapshotControllerTest, ALoadLeavesTheRunningSceneBeforeTheDataAreReplaced) {
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("s1"));
  LoadScene(R"({"objects": [{"name": "House", "components": [{"type": "SavesCoinsOnDestroy"}]}]})");
  // Three values tell the sources apart: 5 is in the snapshot, 7 in the current data, and 99 is
  // what the house writes on its way out.
  SetCoins(7);
  GameSnapshotController::LoadLocal(*GameSnapshotController::GetLocalSnapshot("s1"));
  engine::TaskPool::WaitIdle();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Start");
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 5);  // the house's last write went into the old data
  RestartProcess();
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 5);
}

TEST_F(GameSnapshotControllerTest, AMissingOrFailingSnapshotLeavesTheDataAsTheyWere) {
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("s1"));
  SetCoins(9);
  const auto before = FilesBelow();

  // The path would be a proper child of the snapshots folder; it just does not exist. That is
  // reported as a warning, while a failed copy below is an error.
  GameSnapshot gone{SnapshotStorageType::Local, {}, "gone", GameSnapshotController::snapshots_folder_path() + "/gone"};
  GameSnapshotController::Load(gone);
  EXPECT_EQ(messages, (std::vector<Message>{{"Failed loading 'gone' snapshot. Path doesn't exist.", Type::Warning}}));
  EXPECT_TRUE(LogContains("Failed loading 'gone' snapshot. Path doesn't exist."));

  // A copy that fails while the snapshot is staged.
  messages.clear();
  // Matches one file inside the staging folder only, so the failure comes while the copy is being
  // staged and the data are still untouched.
  engine::Files::SetWriteFault([](const std::string& path) {
    return path.find(".snapshot-") != std::string::npos && path.find("a.txt") != std::string::npos;
  });
  GameSnapshotController::Load(*GameSnapshotController::GetLocalSnapshot("s1"));
  engine::Files::SetWriteFault(nullptr);
  EXPECT_EQ(messages, (std::vector<Message>{{"Failed to load 's1'", Type::Error}}));

  EXPECT_EQ(FilesBelow(), before);
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 9);
  EXPECT_EQ(BesideTheData(), (std::vector<std::string>{"files", "preferences"}));
  // The title scene was not entered: staging comes before leaving the scene, so a failure there
  // does not interrupt the game.
  EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "Start");
}

TEST_F(GameSnapshotControllerTest, NamesThatAreNotOneFolderNameAreRefused) {
  struct Case {
    const char* name;
    bool taken;
  };
  const auto data = FilesBelow();
  // Spaces are kept as typed: "   " and "  ok  " are taken, and the folders listed below carry
  // those names untrimmed.
  for (auto [name, taken] : std::initializer_list<Case>{{".", false}, {"..", false}, {"a/b", false}, {"a\\b", false},
                                                        {"", false}, {"   ", true}, {"  ok  ", true}}) {
    EXPECT_EQ(GameSnapshotController::IsValidSnapshotName(name), taken) << "'" << name << "'";
    EXPECT_EQ(GameSnapshotController::CreateSnapshotLocal(name), taken) << "'" << name << "'";
    // Creating a snapshot replaces the folder of that name. "." would mean the snapshots folder
    // and ".." the data folder, so every seeded file is read again after each attempt.
    for (const auto& file : data) EXPECT_NE(Read(file), "<missing>") << "'" << name << "': " << file;
  }
  // Built with an explicit length, because a C string would end at the NUL and arrive as the valid
  // name "a". That is why this case is not in the table.
  EXPECT_FALSE(GameSnapshotController::IsValidSnapshotName(std::string("a\0b", 3)));
  EXPECT_TRUE(LogContains("GameSnapshotController::CreateSnapshotLocal Empty game snapshot name provided"));
  EXPECT_EQ(SnapshotFolders(), (std::vector<std::string>{"   ", "  ok  ", "old"}));
  EXPECT_EQ(FilesBelow("game_snapshots/  ok  "), With(SAVES, {"Picture0.png", "sub/a.txt"}));
}

TEST_F(GameSnapshotControllerTest, OnlyFoldersDirectlyInsideTheSnapshotsFolderAreDeletedOrLoaded) {
  // The link lies directly inside the snapshots folder but leads to `sub`, so only a check of the
  // resolved path can refuse it.
  ASSERT_EQ(::symlink(Path("sub").c_str(), Path("game_snapshots/door").c_str()), 0);
  const auto data = FilesBelow();
  // The last path starts inside a real snapshot, but its ".." resolves to the snapshots folder
  // itself.
  for (const std::string& path : {DataFolder(), Path("sub"), Path("game_snapshots/door"), Path("game_snapshots/old/..")}) {
    messages.clear();
    GameSnapshotController::RemoveSnapshotLocal({SnapshotStorageType::Local, {}, "x", path});
    EXPECT_EQ(messages, (std::vector<Message>{{"Failed removing snapshot directory. Check console for details.",
                                               Type::Error}}))
        << path;
    GameSnapshotController::LoadLocal({SnapshotStorageType::Local, {}, "x", path});
    EXPECT_EQ(FilesBelow(), data) << path;
  }
  EXPECT_TRUE(LogContains("GameSnapshotController:RemoveSnapshot, Failed removing snapshot directory. Reason: "));
  EXPECT_TRUE(deleted.empty());

  // The counterpart to the refusals: a real direct child is deleted, and the event carries the
  // same snapshot that was passed in.
  auto old = *GameSnapshotController::GetLocalSnapshot("old");
  GameSnapshotController::RemoveSnapshot(old);
  EXPECT_EQ(deleted, std::vector<GameSnapshot>{old});
  EXPECT_FALSE(engine::Files::DirectoryExists(old.path));
}

TEST_F(GameSnapshotControllerTest, TheExclusionsApplyToThePathInsideTheDataFolderOnly) {
  // The data folder's own parents carry excluded words here. Matching the absolute path would
  // leave out every file; matching the relative one drops imgcache/y and keeps save.txt.
  std::string data = DataFolder() + "/no_backup/cache/app_config/files";
  engine::Files::SetPersistentDataPath(data);
  ASSERT_TRUE(engine::Files::WriteText(data + "/save.txt", "s"));
  ASSERT_TRUE(engine::Files::WriteText(data + "/imgcache/y", "y"));
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("s"));
  EXPECT_EQ(FilesBelow("no_backup/cache/app_config/files/game_snapshots/s"), std::set<std::string>{"save.txt"});
}

}  // namespace
