/*
 * Runs the whole host in-process, once offline and once against a loopback server, and checks how
 * the account code follows the hub data. Both tests reset the process state, install a web
 * backend, call Run and then read what it left behind: the log, the signed-in state and the saved
 * file. The backend goes in after the reset and before Run, and the final reset comes only after
 * the checks.
 */
#include <filesystem>
#include <chrono>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "accounts_hub/accounts/authentication.h"
#include "app/host.h"
#include "engine/content.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/testing/loopback_server.h"
#include "engine/testing/scripted_web_backend.h"
#include "foundation/cryptography/aes.h"
#include "foundation/saved_data_parser_pairs.h"
#include "platform/pipwick_tools/simulated_tools_library.h"

namespace app {
namespace {

// Only makes up a path and creates nothing. The random 64-bit name keeps test runs from sharing
// saved data, and each test removes its folder at the end.
std::filesystem::path FreshFolder() {
  std::mt19937_64 names(std::random_device{}());
  return std::filesystem::temp_directory_path() / ("pawlings-accounts-" + std::to_string(names()));
}

// Finds the first log entry containing the fragment, so that two indexes can be compared to tell
// which was logged first.
size_t LineIndex(const std::string& fragment) {
  auto history = engine::Log::History();
  for (size_t i = 0; i < history.size(); ++i)
    if (history[i].text.find(fragment) != std::string::npos) return i;
  return std::string::npos;
}

// Offline, the account facade starts its provider set-up once the packaged hub data has been applied.
TEST(HostAccountsTest, OfflineTheAccountsInitAfterThePackagedHubData) {
  auto folder = FreshFolder();
  HostOptions o;
  o.dataFolder = folder.string();
  o.seconds = 2;
  o.quiet = true;
  engine::ProcessState::ResetAll();
  auto web = engine::testing::InstallScriptedWebBackend();  // no network
  ASSERT_EQ(app::Run(o, {}), 0);
  size_t packaged = LineIndex("games_data.json file not found, loading from resources...");
  size_t init = LineIndex("Init Authentication");
  // Both lines must exist before their order means anything: a missing one has the largest
  // possible index and could make the comparison pass or fail by accident.
  ASSERT_NE(packaged, std::string::npos);
  ASSERT_NE(init, std::string::npos);
  EXPECT_LT(packaged, init);
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}

// The real web layer, with the maker's hub and account hosts answered by a loopback server and every other
// host offline.
class RedirectingBackend : public engine::WebBackend {
 public:
  RedirectingBackend(std::vector<std::pair<std::string, std::string>> hosts)
      : hosts_(std::move(hosts)), curl_(engine::WebRequest::MakeCurlBackend()) {}
  void Start(uint64_t id, const engine::WebRequestData& request) override {
    // The first matching prefix wins and only that prefix is replaced, so "/games_data.json" and
    // the other paths arrive at the server unchanged.
    for (const auto& [from, to] : hosts_) {
      if (request.url.rfind(from, 0) == 0) {
        engine::WebRequestData copy = request;
        copy.url = to + request.url.substr(from.size());
        curl_->Start(id, copy);
        return;
      }
    }
    // The failure is reported by the next Poll, not from inside Start, as a real request also
    // finishes later.
    offline_.insert(id);
  }
  void Poll(const std::function<void(uint64_t, engine::WebResponse)>& finished) override {
    // The set is taken over before the callbacks run, since a callback may start another request
    // and insert into it. Such an id then waits for the following Poll.
    auto offline = std::move(offline_);
    offline_.clear();
    for (uint64_t id : offline) {
      engine::WebResponse r;
      r.connectionError = true;
      r.error = "Cannot resolve destination host";
      finished(id, std::move(r));
    }
    curl_->Poll(finished);
  }
  void Cancel(uint64_t id) override {
    // An offline id was never handed to the curl backend, so only ids missing from the set are
    // passed on.
    if (!offline_.erase(id)) curl_->Cancel(id);
  }

 private:
  std::vector<std::pair<std::string, std::string>> hosts_;
  std::shared_ptr<engine::WebBackend> curl_;
  std::set<uint64_t> offline_;
};

// Through the host's frame loop: the hub data comes from the (loopback) hub host, its successful download
// starts a silent sign-in of the account stored on the device, and the account service's yes keeps it.
TEST(HostAccountsTest, AHubDataDownloadStartsASilentSignInThatKeepsTheStoredAccount) {
  auto folder = FreshFolder();
  std::string hubData;
  // Serves the game's own packaged data as the download, so the hub code gets content in its real
  // format.
  ASSERT_TRUE(engine::Files::ReadText(engine::Content::Root() + "/resources/subscription_games_data.json", hubData));

  // The handlers run on the server's threads and write these values, hence the lock. They are
  // declared before the server so that they outlive it, as its handlers hold references to them.
  std::mutex mutex;
  std::vector<std::string> paths;
  std::string silentBody;
  engine::testing::LoopbackServer server;
  server.server().Get("/games_data.json", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    paths.push_back(req.path);
    // A real download takes longer than reading the account state back from the shared store, which the
    // silent sign-in needs; without this delay the loopback answer can win that race on a slow build.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    res.set_content(hubData, "application/json");
  });
  server.server().Post("/getNonce", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    paths.push_back(req.path);
    res.set_content(R"({"nonce": 77, "expires": 1893456000000})", "application/json");
  });
  server.server().Post("/silentSignIn", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    paths.push_back(req.path);
    silentBody = req.body;
    res.set_content(R"({"status": "OK", "canLogin": true, "emailConsent": true, "anonymousUser": false})",
                    "application/json");
  });
  ASSERT_TRUE(server.Start());

  // The account another app of the maker stored on this device.
  engine::ProcessState::ResetAll();
  // The same folder that Boot derives from the data folder below, so the account stored here is
  // the one the run finds.
  engine::Files::SetPersistentDataPath((folder / "files").string());
  using Pipwick::Cryptography::AES;
  platform::SimulatedToolsLibrary::PutShared(AES::Encrypt(std::string("subscription_signed_in")), AES::Encrypt(std::string("1")));
  platform::SimulatedToolsLibrary::PutShared(AES::Encrypt(std::string("subscription_pseudo_id")),
                                             AES::Encrypt(std::string("pseudo-host")));
  // Makes the run start like another app's process, which knows the account only from what is
  // stored. The backend is set after this.
  engine::ProcessState::ResetAll();

  engine::WebRequest::SetBackend(std::make_shared<RedirectingBackend>(std::vector<std::pair<std::string, std::string>>{
      {"https://hub.pipwick.invalid", server.BaseUrl()}, {"https://accounts.pipwick.invalid", server.BaseUrl()}}));
  HostOptions o;
  o.dataFolder = folder.string();
  // 20 s are 1200 frames. While a request is in flight each frame waits at least 1 ms of real
  // time, which leaves room for the 500 ms the first answer takes.
  o.seconds = 20;
  o.quiet = true;
  ASSERT_EQ(app::Run(o, {}), 0);

  {
    std::lock_guard lock(mutex);
    // Compares the whole list, so a repeated request, an extra one or a sign-in before the hub
    // download fails the test.
    EXPECT_EQ(paths, (std::vector<std::string>{"/games_data.json", "/getNonce", "/silentSignIn"}));
    EXPECT_NE(silentBody.find("auth_provider=3"), std::string::npos) << silentBody;
    EXPECT_NE(silentBody.find("pseudoId=pseudo-host"), std::string::npos) << silentBody;
    // The number handed out by "/getNonce", which shows that the sign-in used that answer.
    EXPECT_NE(silentBody.find("nonce=77"), std::string::npos) << silentBody;
  }
  EXPECT_TRUE(engine::Log::Contains("Subscription games data loaded successfully"));
  EXPECT_TRUE(engine::Log::Contains("Authentication_UserSignedInSuccessfully 2"));
  EXPECT_EQ(Pipwick::Authentication::authentication_provider(), Pipwick::Authentication::AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY);
  std::string text, error;
  ASSERT_TRUE(engine::Files::ReadText((folder / "files" / "saved_data.json").string(), text));
  Pipwick::SavedDataParserPairs record;
  ASSERT_TRUE(Pipwick::SavedDataParserPairs::FromJson(text, record, error)) << error;
  auto pairs = record.ToDictionary();
  ASSERT_TRUE(pairs.Find("subscription_signed_in") && pairs.Find("subscription_pseudo_id"));
  EXPECT_EQ(*pairs.Find("subscription_signed_in"), "1");
  EXPECT_EQ(*pairs.Find("subscription_pseudo_id"), "pseudo-host");
  // This pair was not stored beforehand; it matches the emailConsent of the sign-in answer, while
  // the two above show that the stored account was kept.
  EXPECT_EQ(*pairs.Find("subscription_email_consent"), "1");
  engine::ProcessState::ResetAll();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
