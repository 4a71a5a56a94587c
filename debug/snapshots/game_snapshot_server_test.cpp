/*
 * Tests the online half of the service: login, list, upload, download and delete. The first
 * fixture sends real HTTP requests to a loopback server, whose handlers record each request in
 * `seen` and answer from the `replies` table that a test fills beforehand. Requests are polled
 * once per frame, so a test starts an operation, pumps frames until it has ended and then checks
 * the events, the files and the store. Apart from the login, the operations need a session, so
 * most tests log in first. The last two fixtures use scripted replies instead, to see requests
 * exactly as they are built and to feed in damaged replies.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "debug/snapshots/game_snapshot_controller.h"
#include "debug/snapshots/zip_utils.h"
#include "debug/testing/snapshot_fixture.h"
#include "engine/device.h"
#include "engine/http.h"
#include "engine/testing/loopback_server.h"

namespace {

using Pipwick::GameSnapshot;
using Pipwick::GameSnapshotController;
using Pipwick::SavedData;
using Pipwick::SnapshotStorageType;
using Message = GameSnapshotController::Message;
using Type = GameSnapshotController::Message::Type;

// Test tables fill this by position: status, body, content type, delay. A default one is a 200
// with an empty JSON body.
struct Reply {
  int status = 200;
  std::string body;
  std::string type = "application/json";
  int delay_ms = 0;
};

// What the loopback snapshot server saw; written on its threads.
struct Seen {
  // Guards `replies` as well as the fields below, since handlers read that table while a test may
  // be changing it.
  std::mutex mutex;
  int requests = 0;
  std::string target, username, password;
  std::string field, file_name, content_type, content;
};

class SnapshotServerTest : public debug_console::testing::SnapshotFixture {
 protected:
  void SetUp() override {
    SnapshotFixture::SetUp();
    SeedData();
    // Real requests are needed here, so that the loopback server sees what actually goes over the
    // connection.
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
    auto answer = [this](const char* route) {
      // The returned handler copies `this` and the pointer to a string literal, so it holds
      // nothing local to `SetUp` and can run after it returns.
      return [this, route](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
          std::lock_guard lock(seen.mutex);
          ++seen.requests;
          seen.target = req.target;
          if (std::string(route) == "login") {
            seen.username = req.get_header_value("login-username");
            seen.password = req.get_header_value("login-password");
          }
          // Just the first part of a form is recorded, which suffices for the upload's single
          // archive.
          if (req.is_multipart_form_data() && !req.files.empty()) {
            const auto& part = req.files.begin()->second;
            seen.field = part.name;
            seen.file_name = part.filename;
            seen.content_type = part.content_type;
            seen.content = part.content;
          }
          // Copied while the lock is held. A route without an answer gets a default `Reply`, that
          // is, status 200 and an empty body.
          reply = replies[route];
        }
        // Sleeps after the lock is released, so a slow answer does not block `Answer` or `Target`
        // on the test's thread.
        if (reply.delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delay_ms));
        res.status = reply.status;
        res.set_content(reply.body, reply.type);
      };
    };
    server.server().Get("/saved_data_manager/login", answer("login"));
    server.server().Get("/saved_data_manager/get", answer("get"));
    server.server().Post("/saved_data_manager/upload", answer("upload"));
    server.server().Get("/saved_data_manager/delete", answer("delete"));
    server.server().Get("/files/s1.zip", answer("download"));
    ASSERT_TRUE(server.Start());
    // The loopback server speaks plain http, which is refused as a base address unless this switch
    // is on. The switch covers download addresses too.
    ASSERT_TRUE(GameSnapshotController::SetServer(server.BaseUrl(), true));
    subscriptions.push_back(GameSnapshotController::MessageEvent().Subscribe([this](Message m) { messages.push_back(m); }));
    subscriptions.push_back(
        GameSnapshotController::OnSnapshotDeletedEvent().Subscribe([this](GameSnapshot s) { deleted.push_back(s); }));
    // The text is compared each time the event is raised, so tests need only look at the counter.
    subscriptions.push_back(GameSnapshotController::NotAuthenticatedActionEvent().Subscribe([this](Message m) {
      EXPECT_EQ(m, (Message{"Not authenticated", Type::Error}));
      ++not_authenticated;
    }));
    subscriptions.push_back(GameSnapshotController::FailedCommunicatingWithServerEvent().Subscribe([this] { ++failed; }));
  }
  void TearDown() override {
    // Ends the callbacks first, so that nothing raised during the base teardown reaches this
    // fixture's members.
    subscriptions.clear();
    SnapshotFixture::TearDown();
  }

  // An answer stays in force for its route until another replaces it, so one call can serve
  // several requests.
  void Answer(const char* route, Reply reply) {
    std::lock_guard lock(seen.mutex);
    replies[route] = std::move(reply);
  }
  std::string Target() {
    std::lock_guard lock(seen.mutex);
    return seen.target;
  }
  template <class T>
  T Await(const engine::Pending<T>& result) {
    // The reply is taken in by frames, so waiting without pumping them would not end. A result
    // that is done already, as without a session, returns at once.
    EXPECT_TRUE(engine::testing::PumpFramesUntil([&] { return result->IsDone(); }));
    return result->Value();
  }
  void LogIn() {
    Answer("login", {200, R"({"status":"success","SID":"sid-1"})"});
    Await(GameSnapshotController::Authenticate("dev", "pw"));
    // A failed assertion here leaves only this helper; the calling test goes on without a session.
    ASSERT_EQ(GameSnapshotController::session_token(), "sid-1");
  }
  // Frames until the request in flight has ended and its outcome was handled.
  int PumpUntilAnswered() {
    // Counts how often the condition was looked at. Only the slow download uses the number, as a
    // sign that frames kept running.
    int frames = 0;
    engine::testing::PumpFramesUntil([&] {
      ++frames;
      return engine::WebRequest::InFlight() == 0;
    });
    return frames;
  }
  // The session id stands first in the query without a parameter name, followed by the bundle id.
  std::string BundleQuery() { return "sid-1&bundle_id=" + engine::Application::identifier(); }

  Seen seen;
  std::map<std::string, Reply> replies;
  // Declared after `seen` and `replies` and so destroyed before them, as its handlers use both.
  engine::testing::LoopbackServer server;
  std::vector<engine::Subscription> subscriptions;
  std::vector<Message> messages;
  std::vector<GameSnapshot> deleted;
  int not_authenticated = 0;
  int failed = 0;
};

TEST_F(SnapshotServerTest, LoginSendsTheEscapedTextsInItsHeadersAndKeepsOnlyASuccessfulSession) {
  struct Case {
    Reply reply;
    const char* token;
    bool faulted;
    const char* status;  // nullptr: no reply read
    int failed;
  };
  // A session id counts only together with status "success", so sid-2 is dropped. As that row
  // follows a good login, its empty token also shows that a failed login ends the earlier session.
  // A body that is not JSON faults the result without the communication event, while status 500
  // does both.
  const Case cases[] = {
      {{200, R"({"status":"success","SID":"sid-1"})"}, "sid-1", false, "success", 0},
      {{200, R"({"status":"failed","SID":"sid-2"})"}, "", false, "failed", 0},
      {{200, R"({"status":"failed"})"}, "", false, "failed", 0},
      {{200, ""}, "", false, nullptr, 0},
      {{200, "<html>"}, "", true, nullptr, 0},
      {{500, "oops"}, "", true, nullptr, 1},
  };
  for (const auto& c : cases) {
    Answer("login", c.reply);
    failed = 0;
    // The pending result is kept, because `Await` returns just the value and the fault has to be
    // asked of the result itself.
    auto result = GameSnapshotController::Authenticate("dev user&1", "p@ss w/rd");
    Await(result);
    EXPECT_EQ(GameSnapshotController::session_token(), c.token) << c.reply.body;
    EXPECT_EQ(result->IsFaulted(), c.faulted) << c.reply.body;
    EXPECT_EQ(result->Value().has_value(), c.status != nullptr) << c.reply.body;
    if (c.status && result->Value()) {
      EXPECT_EQ(result->Value()->status, c.status);
    }
    EXPECT_EQ(failed, c.failed) << c.reply.body;
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.target, "/saved_data_manager/login");
    // The server reads the headers' escapes back to the typed texts.
    EXPECT_EQ(seen.username, "dev user&1");
    EXPECT_EQ(seen.password, "p@ss w/rd");
  }
  // Looks for the password both as typed and as escaped for the header, so neither form may appear
  // in the log.
  for (const auto& entry : engine::Log::History()) {
    EXPECT_EQ(entry.text.find("p@ss"), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("p%40ss"), std::string::npos) << entry.text;
  }
}

TEST_F(SnapshotServerTest, TheListIsAskedForWithTheSessionAndReadFromTheReply) {
  auto none = Await(GameSnapshotController::GetSnapshots(SnapshotStorageType::Online));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(not_authenticated, 1);
  EXPECT_EQ(seen.requests, 0);

  LogIn();
  std::string url = server.BaseUrl() + "/files/s1.zip";
  // The two entries write their dates differently, one with a space and one with a "T" between
  // date and time; both have to parse.
  Answer("get", {200, R"({"status":"success","files":[{"creation_date":"2026-03-10 08:30:00","name":"s1","url":")" +
                          url + R"("},{"creation_date":"2026-03-12T09:00:00","name":"two","url":"u2"}]})"});
  auto list = Await(GameSnapshotController::GetOnlineSnapshots());
  EXPECT_EQ(Target(), "/saved_data_manager/get?" + BundleQuery());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (GameSnapshot{SnapshotStorageType::Online, engine::DateTime::FromParts(2026, 3, 10, 8, 30), "s1", url}));
  EXPECT_EQ(list[1].creation_date, engine::DateTime::FromParts(2026, 3, 12, 9, 0));

  struct Case {
    const char* body;
    bool faulted;
    std::vector<Message> messages;
    int not_authenticated;
  };
  // Entries are read only under status "success": the row with status "odd" has the date "x" and
  // still does not fault. Under "success" one bad date faults the whole list, and a missing
  // "files" gives an empty one. Faults come without a message.
  const Case cases[] = {
      {R"({"status":"failed"})", false, {{"Failed retrieving snapshots from server", Type::Error}}, 0},
      {R"({"status":"unauthenticated"})", false, {}, 1},
      {R"({"status":"success"})", false, {}, 0},
      {R"({"status":"odd","files":[{"creation_date":"x","name":"a","url":"b"}]})", false, {}, 0},
      {R"({"status":"success","files":[{"creation_date":"not a date","name":"a","url":"b"}]})", true, {}, 0},
      {"[1, 2]", true, {}, 0},
  };
  for (const auto& c : cases) {
    messages.clear();
    not_authenticated = 0;
    Answer("get", {200, c.body});
    auto result = GameSnapshotController::GetOnlineSnapshots();
    Await(result);
    EXPECT_EQ(result->IsFaulted(), c.faulted) << c.body;
    // Holds for the faulted rows too: the value of a failed list is an empty vector.
    EXPECT_TRUE(result->Value().empty()) << c.body;
    EXPECT_EQ(messages, c.messages) << c.body;
    EXPECT_EQ(not_authenticated, c.not_authenticated) << c.body;
  }
}

TEST_F(SnapshotServerTest, UploadSendsAnArchiveOfTheSnapshotAndLeavesNoTemporaryFiles) {
  const auto data = FilesBelow();
  LogIn();
  Answer("upload", {200, R"({"status":"success"})"});
  GameSnapshotController::CreateSnapshot("my s1", SnapshotStorageType::Online);
  PumpUntilAnswered();
  EXPECT_EQ(messages, (std::vector<Message>{{"Creating 'my s1' snapshot...", Type::Info},
                                            {"Successfully uploaded game snapshot to server.", Type::Success}}));
  {
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.target, "/saved_data_manager/upload?" + BundleQuery());
    // The form field carries the bare snapshot name; the file name adds the ".zip" ending.
    EXPECT_EQ(seen.field, "my s1");
    EXPECT_EQ(seen.file_name, "my s1.zip");
    EXPECT_EQ(seen.content_type, "application/zip");
    // Unpacked beside the data folder, so the check does not disturb the later comparison of the
    // data's files.
    ASSERT_TRUE(Pipwick::ZipUtils::Extract(std::vector<uint8_t>(seen.content.begin(), seen.content.end()),
                                           DataFolder() + "/../check"));
  }
  EXPECT_EQ(FilesBelow("../check"), (std::set<std::string>{"Picture0.png", "saved_data.json", "saved_data_backup.json",
                                                           "sub/a.txt"}));
  // The temporary snapshot, named by a GUID, and its archive's folder are gone.
  ASSERT_EQ(deleted.size(), 1u);
  // A GUID in text form has 32 hex digits and 4 hyphens, 36 characters. The name asked for goes to
  // the server only, not to the temporary folder.
  EXPECT_EQ(deleted[0].name.size(), 36u);
  EXPECT_EQ(deleted[0].storage_type, SnapshotStorageType::Local);
  EXPECT_EQ(FilesBelow(), data);
  std::vector<std::string> folders;
  // `FilesBelow` names files only, so an empty folder left behind would show up just in this
  // listing.
  engine::Files::ListDirectories(DataFolder(), folders);
  EXPECT_EQ(folders, (std::vector<std::string>{"cache", "game_snapshots", "imgcache", "no_backup", "sub"}));

  struct Case {
    Reply reply;
    Message last;
  };
  // For an upload, "unauthenticated" ends in the same message as "failed". A reply that is not
  // JSON takes another way, with its own message and a log line.
  const Case cases[] = {
      {{200, R"({"status":"failed"})"}, {"Failed uploading to server", Type::Error}},
      {{200, R"({"status":"unauthenticated"})"}, {"Failed uploading to server", Type::Error}},
      {{200, "garbage"}, {"Failed creating snapshot. Check console for details.", Type::Error}},
  };
  for (const auto& c : cases) {
    messages.clear();
    Answer("upload", c.reply);
    GameSnapshotController::CreateSnapshotOnline("s2");
    PumpUntilAnswered();
    // Asserted rather than expected, because the next line reads the second element.
    ASSERT_EQ(messages.size(), 2u) << c.reply.body;
    EXPECT_EQ(messages[1], c.last) << c.reply.body;
    EXPECT_EQ(FilesBelow(), data) << c.reply.body;
  }
  EXPECT_TRUE(LogContains("Failed creating online snapshot 's2'. Message: "));
}

TEST_F(SnapshotServerTest, ADownloadReplacesTheDataOnlyWithAGoodArchive) {
  // The archive of the seeded data (5 coins); then the data change.
  ASSERT_TRUE(GameSnapshotController::CreateSnapshotLocal("src"));
  ASSERT_TRUE(Pipwick::ZipUtils::Zip(Path("game_snapshots/src"), DataFolder() + "/../src.zip"));
  std::vector<uint8_t> zipped;
  ASSERT_TRUE(engine::Files::ReadBytes(DataFolder() + "/../src.zip", zipped));
  // The archive is in memory by now. Left on disk, it would lie beside the data folder.
  ASSERT_TRUE(engine::Files::Delete(DataFolder() + "/../src.zip"));
  const std::string archive(zipped.begin(), zipped.end());
  SavedData::SetInt("Coins", 9);
  SavedData::Save();
  // The save has to be finished before the file list is taken, or the list could miss one of the
  // store's files.
  engine::TaskPool::WaitIdle();
  Write("sub/a.txt", "changed");
  const auto data = FilesBelow();
  LogIn();
  GameSnapshot s1{SnapshotStorageType::Online, {}, "s1", server.BaseUrl() + "/files/s1.zip"};

  struct Case {
    const char* label;
    Reply reply;
    std::vector<Message> after;  // after "Loading 's1' snapshot..."
    int not_authenticated, failed;
  };
  // Each row has to leave the data alone. The content type is compared as a whole: the body that
  // counts as a failed reply under "application/json" is of unknown type once a charset is added.
  // The 503 row carries the good archive, so its status alone decides; it raises the communication
  // event and no further message.
  const Case untouched[] = {
      {"json failed", {200, R"({"status":"failed"})"}, {{"Server failed to return a snapshot.", Type::Error}}, 0, 0},
      {"json unauthenticated", {200, R"({"status":"unauthenticated"})"}, {}, 1, 0},
      {"json other", {200, R"({"status":"later"})"}, {{"Unhandled response from server.", Type::Error}}, 0, 0},
      {"json not json", {200, "{"}, {{"Unhandled response from server.", Type::Error}}, 0, 0},
      {"json with a charset", {200, R"({"status":"failed"})", "application/json; charset=utf-8"},
       {{"Unknown content-type for received file.", Type::Error}}, 0, 0},
      {"empty zip", {200, "", "application/zip"}, {{"Server returned an empty file", Type::Warning}}, 0, 0},
      {"garbage zip", {200, "PK\x03\x04 not really", "application/zip"}, {{"Failed to load 's1'", Type::Error}}, 0, 0},
      {"server error", {503, archive, "application/zip"}, {}, 0, 1},
  };
  for (const auto& c : untouched) {
    messages.clear();
    not_authenticated = failed = 0;
    Answer("download", c.reply);
    GameSnapshotController::Load(s1);
    PumpUntilAnswered();
    std::vector<Message> expected{{"Loading 's1' snapshot...", Type::Info}};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(messages, expected) << c.label;
    EXPECT_EQ(not_authenticated, c.not_authenticated) << c.label;
    EXPECT_EQ(failed, c.failed) << c.label;
    EXPECT_EQ(FilesBelow(), data) << c.label;
    // The file list cannot reveal changed contents, so one file and one store value are read as
    // well.
    EXPECT_EQ(Read("sub/a.txt"), "changed") << c.label;
    EXPECT_EQ(SavedData::GetInt("Coins", 0), 9) << c.label;
  }

  // A server that is down.
  messages.clear();
  failed = 0;
  GameSnapshot down = s1;
  {
    // Started only to get an address and stopped at the end of the block, so that nothing listens
    // there when the load begins.
    engine::testing::LoopbackServer gone;
    ASSERT_TRUE(gone.Start());
    down.path = gone.BaseUrl() + "/files/s1.zip";
  }
  GameSnapshotController::Load(down);
  PumpUntilAnswered();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(FilesBelow(), data);

  // A slow good answer: frames go on meanwhile, then the data are those of the archive.
  messages.clear();
  // The answer is held back for 300 ms. A load that blocked the main thread would let hardly any
  // frames through, hence the check for more than 10.
  Answer("download", {200, archive, "application/zip", 300});
  GameSnapshotController::Load(s1);
  int frames = PumpUntilAnswered();
  EXPECT_GT(frames, 10);
  // The end of the request is not the end of the load: the store is read again after it, so the
  // pool has to be idle before values are compared.
  engine::TaskPool::WaitIdle();
  EXPECT_EQ(messages, (std::vector<Message>{{"Loading 's1' snapshot...", Type::Info},
                                            {"Loaded 's1' snapshot", Type::Success}}));
  EXPECT_EQ(SavedData::GetInt("Coins", 0), 5);
  EXPECT_EQ(Read("sub/a.txt"), "a");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Start");
  std::vector<std::string> beside;
  engine::Files::ListDirectories(DataFolder() + "/..", beside);
  EXPECT_EQ(beside, (std::vector<std::string>{"files", "preferences"}));
}

TEST_F(SnapshotServerTest, DeleteNamesTheEscapedSnapshotAndReportsTheStatus) {
  LogIn();
  // The name needs escaping: the space becomes %20 and the slash %2F, so "my snap/1" is sent as
  // my%20snap%2F1. The path "u" plays no part in the request.
  GameSnapshot snapshot{SnapshotStorageType::Online, {}, "my snap/1", "u"};
  struct Case {
    const char* body;
    std::vector<Message> after;
    size_t deleted;
  };
  // Success is reported through the deleted event alone, without a closing message. An object
  // without a status counts as an unhandled response.
  const Case cases[] = {
      {R"({"status":"success"})", {}, 1},
      {R"({"status":"failed"})", {{"Failed deleting snapshot", Type::Error}}, 0},
      {R"({"status":"unauthenticated"})", {}, 0},
      {R"({})", {{"Unhandled response from server", Type::Error}}, 0},
  };
  for (const auto& c : cases) {
    messages.clear();
    deleted.clear();
    Answer("delete", {200, c.body});
    GameSnapshotController::RemoveSnapshot(snapshot);
    PumpUntilAnswered();
    EXPECT_EQ(Target(), "/saved_data_manager/delete?" + BundleQuery() + "&file=my%20snap%2F1");
    std::vector<Message> expected{{"Removing my snap/1 snapshot...", Type::Info}};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(messages, expected) << c.body;
    EXPECT_EQ(deleted.size(), c.deleted) << c.body;
  }
  // This counter is not reset in the loop, so the 1 is the total over all rows and comes from the
  // "unauthenticated" one.
  EXPECT_EQ(not_authenticated, 1);
}

TEST_F(SnapshotServerTest, WithoutASessionOrAnHttpsAddressNothingIsSent) {
  GameSnapshot s1{SnapshotStorageType::Online, {}, "s1", server.BaseUrl() + "/files/s1.zip"};
  GameSnapshotController::CreateSnapshot("s1", SnapshotStorageType::Online);
  GameSnapshotController::Load(s1);
  GameSnapshotController::RemoveSnapshot(s1);
  // One event for each of the three calls. No "Loading" or "Removing" message appears, so the
  // session is checked before anything is announced.
  EXPECT_EQ(not_authenticated, 3);
  EXPECT_TRUE(messages.empty());

  EXPECT_FALSE(GameSnapshotController::SetServer("http://snapshots.example.com"));
  EXPECT_FALSE(GameSnapshotController::SetServer(server.BaseUrl()));  // loopback http only with the switch
  // Both refused addresses left the earlier one in force, which the login below relies on.
  EXPECT_EQ(GameSnapshotController::server_url(), server.BaseUrl());
  LogIn();
  // Taken after the login, whose request is counted too, so that the comparison concerns the load
  // alone.
  int before = seen.requests;
  // The address is refused after the load was announced, so the Info message still comes and an
  // error follows it, with no request sent.
  GameSnapshotController::Load({SnapshotStorageType::Online, {}, "x", "http://files.example.com/x.zip"});
  EXPECT_EQ(messages, (std::vector<Message>{{"Loading 'x' snapshot...", Type::Info}, {"Failed to load 'x'", Type::Error}}));
  EXPECT_EQ(seen.requests, before);
  EXPECT_EQ(engine::WebRequest::InFlight(), 0);
}

// Keeps the fixture's scripted backend, which records each request as the service built it, before
// any server decodes it.
class SnapshotRequestsTest : public debug_console::testing::SnapshotFixture {};

TEST_F(SnapshotRequestsTest, TheLoginTextsGoDataEscapedIntoTheirHeadersOnly) {
  const std::string base = GameSnapshotController::server_url();
  EXPECT_EQ(base, "https://snapshots.pipwick.invalid");
  // The session id contains "&" and "=" on purpose; unescaped, it would split into a parameter of
  // its own in the next request's query.
  Web().On(base, engine::testing::ScriptedReply::Ok(R"({"status":"success","SID":"a&b=c"})"));
  auto login = GameSnapshotController::Authenticate("dev user&1", "p@ss w/rd");
  ASSERT_TRUE(StepUntil([&] { return login->IsDone(); }));
  ASSERT_EQ(Web().requests().size(), 1u);
  const auto& sent = Web().requests()[0];
  EXPECT_EQ(sent.url, base + "/saved_data_manager/login");
  // Compared in escaped form and as the complete header list, which the loopback test cannot show
  // because its server has already decoded the values.
  EXPECT_EQ(sent.headers, (engine::HttpHeaders{{"login-username", "dev%20user%261"}, {"login-password", "p%40ss%20w%2Frd"}}));
  // A session id cannot add parameters of its own.
  auto list = GameSnapshotController::GetOnlineSnapshots();
  ASSERT_TRUE(StepUntil([&] { return list->IsDone(); }));
  // Index 1 is the list request, as the login was the first. The id a&b=c appears as a%26b%3Dc, a
  // single query item.
  EXPECT_EQ(Web().requests()[1].url,
            base + "/saved_data_manager/get?a%26b%3Dc&bundle_id=" + engine::Application::identifier());
}

// Seeded mutations of valid replies through the scripted backend: every result ends, nothing crashes, and
// only the texts the service knows are shown.
class SnapshotRepliesFuzzTest : public debug_console::testing::SnapshotFixture {};

// One damaged body serves as the answer to login, list and download alike. The data must come
// through all rounds unchanged.
TEST_F(SnapshotRepliesFuzzTest, MutatedRepliesEndEveryOperationWithAKnownOutcome) {
  SeedData();
  const auto data = FilesBelow();
  // The success text of a load is left out on purpose: no round delivers a usable archive, so a
  // completed load would be an error.
  const std::set<std::string> known = {"Failed retrieving snapshots from server", "Server failed to return a snapshot.",
                                       "Unhandled response from server.", "Unknown content-type for received file.",
                                       "Server returned an empty file", "Failed to load 's1'", "Loading 's1' snapshot..."};
  std::set<std::string> shown;
  auto subscription = GameSnapshotController::MessageEvent().Subscribe([&](Message m) { shown.insert(m.text); });
  const std::string seeds[] = {
      R"({"status":"success","SID":"sid-1"})",
      R"({"status":"success","files":[{"creation_date":"2026-03-10 08:30:00","name":"s1","url":"https://f/s1.zip"}]})",
      R"({"status":"failed"})",
  };
  // A fixed seed makes each run produce the same bodies, so a failing round can be repeated.
  std::mt19937 random(1403);
  const std::string base = GameSnapshotController::server_url();
  for (int round = 0; round < 300; ++round) {
    std::string body = seeds[round % 3];
    // Makes one to four edits and stops early if the body has become empty, since the modulo below
    // needs a size above zero.
    for (int e = 1 + static_cast<int>(random() % 4); e > 0 && !body.empty(); --e) {
      size_t at = random() % body.size();
      // Either overwrites one byte with an arbitrary value or cuts out one to five bytes. A cut
      // that reaches past the end just stops there.
      if (random() % 2) body[at] = static_cast<char>(random());
      else body.erase(at, 1 + random() % 5);
    }
    // Drops the rules of the round before, so that only the current body can be the answer.
    Web().Clear();
    Web().On(base, engine::testing::ScriptedReply::Ok(body));
    auto reply = engine::testing::ScriptedReply::Ok(body);
    // The type alternates with the round while the seed changes every third, so each seed meets
    // both: the first comes as zip in round 0 and as JSON in round 3.
    reply.headers = {{"Content-Type", round % 2 ? "application/json" : "application/zip"}};
    Web().On("https://f/", reply);
    auto login = GameSnapshotController::Authenticate("u", "p");
    ASSERT_TRUE(StepUntil([&] { return login->IsDone(); })) << body;
    // Without a session the remaining operations would end at the not-authenticated event and read
    // no reply, so the round stops here.
    if (!GameSnapshotController::HasSessionToken()) continue;
    auto list = GameSnapshotController::GetOnlineSnapshots();
    ASSERT_TRUE(StepUntil([&] { return list->IsDone(); })) << body;
    GameSnapshotController::LoadOnline({SnapshotStorageType::Online, {}, "s1", "https://f/s1.zip"});
    ASSERT_TRUE(StepUntil([] { return engine::WebRequest::InFlight() == 0; })) << body;
    EXPECT_EQ(FilesBelow(), data) << body;
  }
  // Checked after all rounds on the collected set, so a text shown many times is examined once.
  for (const auto& text : shown) EXPECT_EQ(known.count(text), 1u) << text;
}

}  // namespace
