/*
 * Runs the picture cache end to end: real HTTP requests to a loopback server, real cache files and
 * frames pumped by hand. A typical test serves a picture, calls `Ask`, lets `Settle` run frames
 * until the callback, the link list and the background writes are all done, and then looks at the
 * picture, the log, the folder and the server's request count. That count tells a cache read from
 * a download, as does the picture's name. The name test needs none of this, and the fuzz test
 * reads its files synchronously.
 */
#include "accounts_hub/hub_data/subscription_image_loader.h"

#include <random>

#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/testing/picture_server.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/tasks.h"

namespace Pipwick {
namespace {

using accounts_hub::testing::PictureServer;
using Picture = SubscriptionImageLoader::Picture;
constexpr const char* FOLDER = "SubscriptionGameTextures";

// Counts log entries that contain the fragment, not occurrences within one entry. Tests that
// expect exactly one line clear the history first.
int Lines(const std::string& fragment) {
  int n = 0;
  for (auto& e : engine::Log::History())
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

TEST(SubscriptionImageLoaderNames, FileNameIsTheFoldedDigestOfTheUtf16Link) {
  struct Case {
    const char* link;
    const char* name;
  };
  // These literal names pin the on-disk format: a change in the hashing that alters them would
  // also orphan the files that earlier runs have cached.
  for (auto [link, name] : std::initializer_list<Case>{{"", "0.png"},
                                                       {"abc", "-173450430466873266.png"},
                                                       {"https://example.com/a.png", "-2880645202205700601.png"}})
    EXPECT_EQ(SubscriptionImageLoader::GetFileName(link), name) << link;
}

// The picture cache on its start-up object, downloading over a real socket from a loopback picture server.
class SubscriptionImageLoaderTest : public accounts_hub::testing::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    // The backend and the server are in place before the scene creates the loader, so its first
    // request already goes over a real socket.
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
    ASSERT_TRUE(server.Start());
    LoadScene(R"({"objects": [{"template": "SubscriptionImageLoader"}]})", "PipwickIntro");
  }
  void TearDown() override {
    // A write fault may hold references to a test's local variables, so it is dropped even when
    // that test ended early at an assertion.
    engine::Files::SetWriteFault(nullptr);
    HubFixture::TearDown();
  }
  // Asks for a picture and runs frames until it has arrived and its cache file is written.
  struct Delivery {
    int calls = 0;
    Picture picture;
  };
  // The callback keeps its own share of the `Delivery`, so a late call still writes to live
  // memory. Counting the calls lets a test tell a missing callback from a repeated one.
  std::shared_ptr<Delivery> Ask(const std::string& link, bool force = false) {
    auto d = std::make_shared<Delivery>();
    SubscriptionImageLoader::GetTextureAsync(link, [d](Picture p) { ++d->calls, d->picture = std::move(p); }, FOLDER, force);
    return d;
  }
  // Waiting for the callback alone is not enough: the picture is delivered while its file may
  // still be being written, and checks on the folder would race with that task.
  static bool Settle(const std::function<bool()>& done) {
    return engine::testing::PumpFramesUntil([&] {
      return done() && SubscriptionImageLoader::loading_images().empty() && SubscriptionImageLoader::PendingWrites() == 0;
    }, 30);
  }
  static std::string Path(const std::string& link) { return SubscriptionImageLoader::GetFilePath(link, FOLDER); }

  PictureServer server;
};

TEST_F(SubscriptionImageLoaderTest, DownloadedPictureArrivesNamedAndUploadedAndIsCachedInANewFolder) {
  server.Serve("/icon.png", PictureServer::Png(4, 4, {10, 20, 30, 255}));
  const std::string link = server.Url("/icon.png");
  // The folder must not exist yet, so that the download also proves the write task creates it.
  EXPECT_FALSE(engine::Files::DirectoryExists(engine::Files::PersistentDataPath() + "/" + FOLDER));
  auto d = Ask(link);
  ASSERT_TRUE(Settle([&] { return d->calls > 0; }));
  EXPECT_EQ(d->calls, 1);
  ASSERT_TRUE(d->picture);
  EXPECT_EQ(d->picture->name, link);
  EXPECT_EQ(d->picture->width(), 4);
  EXPECT_EQ(d->picture->wrapMode, engine::TextureWrapMode::Clamp);
  EXPECT_FALSE(d->picture->isReadable()) << "uploaded without a pixel copy";

  // Comparing the whole listing also shows that no temporary file was left beside the cache file.
  EXPECT_EQ(engine::Files::List(engine::Files::PersistentDataPath() + "/" + FOLDER),
            std::vector<std::string>{SubscriptionImageLoader::GetFileName(link)});
  // The synchronous read names its picture after the link; the asynchronous one below uses the
  // cache path.
  Picture cached = SubscriptionImageLoader::GetCachedImage(link, FOLDER);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->name, link);
  EXPECT_EQ(cached->width(), 4);

  // Read from the cache afterwards: named after the file, and no second request.
  auto again = Ask(link);
  ASSERT_TRUE(Settle([&] { return again->calls > 0; }));
  ASSERT_TRUE(again->picture);
  EXPECT_EQ(again->picture->name, Path(link));
  EXPECT_EQ(server.Requests("/icon.png"), 1);
}

TEST_F(SubscriptionImageLoaderTest, EveryBadAnswerCallsBackWithNoneOnceLogsAndCachesNothing) {
  // Starting a server and letting it go yields a port number on which nothing listens any more.
  int closedPort = 0;
  {
    engine::testing::LoopbackServer gone;
    ASSERT_TRUE(gone.Start());
    closedPort = gone.port();
  }
  struct Case {
    const char* path;
    PictureServer::Answer answer;
    std::string body;
    const char* log;
  };
  // The error answers carry a valid picture as their body, so only the HTTP status can make them
  // fail.
  const std::string png = [] { auto b = PictureServer::Png(4, 4); return std::string(b.begin(), b.end()); }();
  // 4097 by 1 pixels is a small file, so it passes the byte limit and fails on the side length
  // alone.
  const std::string wide = [] { auto b = PictureServer::Png(SubscriptionImageLoader::MAX_PICTURE_DIMENSION + 1, 1); return std::string(b.begin(), b.end()); }();
  // Each row reaches a different failure, and its log fragment tells a download error from a
  // decoding error. The closed port's fragment stops after the colon, so the test does not depend
  // on the wording of the connection error.
  for (const auto& c : std::initializer_list<Case>{
           {"/missing.png", PictureServer::Answer::NotFound, png, "could not be downloaded: HTTP/1.1 404 Not Found"},
           {"/busy.png", PictureServer::Answer::ServerError, png, "could not be downloaded: HTTP/1.1 503 Service Unavailable"},
           {"/garbage.png", PictureServer::Answer::Picture, "\x89PNG garbage \x01\x02", "could not be decoded: not a PNG picture"},
           {"/huge.png", PictureServer::Answer::Picture, std::string(SubscriptionImageLoader::MAX_PICTURE_BYTES + 1, 'x'),
            "could not be downloaded: Response too large"},
           {"/wide.png", PictureServer::Answer::Picture, wide, "could not be decoded: the picture is 4097x1 pixels"},
           {"/slow.png", PictureServer::Answer::Slow, png, "could not be downloaded: Request timeout"},
           {"closed", PictureServer::Answer::Picture, png, "could not be downloaded: "},
       }) {
    const std::string path = c.path;
    const std::string link =
        path == "closed" ? "http://127.0.0.1:" + std::to_string(closedPort) + "/a.png" : server.Url(path);
    server.Serve(path, c.body, c.answer);
    // Cleared for each case, so the count of one below belongs to this link only.
    engine::Log::ClearHistory();
    auto d = Ask(link);
    ASSERT_TRUE(Settle([&] { return d->calls > 0; })) << path;
    // Extra frames after the answer give a wrong second callback the chance to show up.
    engine::testing::PumpFramesUntil([] { return false; }, 0.05);  // frames go on
    EXPECT_EQ(d->calls, 1) << path;
    EXPECT_FALSE(d->picture) << path;
    EXPECT_EQ(Lines(c.log), 1) << path;
    EXPECT_FALSE(engine::Files::Exists(Path(link))) << path;
  }
  // Checks the whole folder once more, which would also reveal partial files under other names.
  EXPECT_TRUE(engine::Files::List(engine::Files::PersistentDataPath() + "/" + FOLDER).empty());
}

TEST_F(SubscriptionImageLoaderTest, OneLinkAskedTwiceIsFetchedOnce) {
  server.Serve("/a.png", PictureServer::Png(4, 4));
  const std::string link = server.Url("/a.png");
  // A download asked while another of the same link runs waits, then reads the cached file.
  auto first = Ask(link), second = Ask(link);
  // Neither request finds a cache file, so both start as downloads. The names below show which one
  // went to the network and which was handed over to a read.
  ASSERT_TRUE(Settle([&] { return first->calls > 0 && second->calls > 0; }));
  EXPECT_EQ(server.Requests("/a.png"), 1);
  ASSERT_TRUE(first->picture && second->picture);
  EXPECT_EQ(first->picture->name, link);
  EXPECT_EQ(second->picture->name, Path(link)) << "from the cache";

  // Two reads of the cached link in one frame: the first calls back, the second never does.
  auto read1 = Ask(link), read2 = Ask(link);
  ASSERT_TRUE(Settle([&] { return read1->calls > 0; }));
  // An absent callback can only be shown by waiting, so frames go on before `read2` is checked.
  // That read found its link already in `loading_images` and ended.
  engine::testing::PumpFramesUntil([] { return false; }, 0.05);
  EXPECT_EQ(read1->calls, 1);
  ASSERT_TRUE(read1->picture);
  EXPECT_EQ(read2->calls, 0);
  EXPECT_EQ(server.Requests("/a.png"), 1);
}

TEST_F(SubscriptionImageLoaderTest, AForcedDownloadAsksTheNetworkAgainAndReplacesTheCacheFile) {
  server.Serve("/a.png", PictureServer::Png(4, 4));
  const std::string link = server.Url("/a.png");
  auto d = Ask(link);
  // The first download must have settled completely. A forced request that had to wait for it
  // would take the cached file instead of asking the network.
  ASSERT_TRUE(Settle([&] { return d->calls > 0; }));
  // A different size under the same address lets the width of 6 prove that both the delivered
  // picture and the cache file are new.
  server.Serve("/a.png", PictureServer::Png(6, 2));
  auto forced = Ask(link, true);
  ASSERT_TRUE(Settle([&] { return forced->calls > 0; }));
  EXPECT_EQ(server.Requests("/a.png"), 2);
  ASSERT_TRUE(forced->picture);
  EXPECT_EQ(forced->picture->width(), 6);
  EXPECT_EQ(SubscriptionImageLoader::GetCachedImage(link, FOLDER)->width(), 6);
}

TEST_F(SubscriptionImageLoaderTest, AFailedCacheWriteLeavesNoFileAndTheNextRequestDownloadsAgain) {
  server.Serve("/a.png", PictureServer::Png(4, 4));
  const std::string link = server.Url("/a.png");
  const std::string folder = engine::Files::PersistentDataPath() + "/" + FOLDER;
  // Matching by folder prefix covers the cache file and whatever is written beside it. The lambda
  // refers to the local `folder`, so the fault is removed before the test ends.
  engine::Files::SetWriteFault([&](const std::string& p) { return p.rfind(folder, 0) == 0; });
  auto d = Ask(link);
  ASSERT_TRUE(Settle([&] { return d->calls > 0; }));
  EXPECT_TRUE(d->picture) << "the picture still arrives";
  EXPECT_TRUE(engine::Files::List(folder).empty()) << "no cache file and no partial one";
  engine::Files::SetWriteFault(nullptr);
  // With no file in the cache the same link takes the download path again, hence the second
  // request.
  auto again = Ask(link);
  ASSERT_TRUE(Settle([&] { return again->calls > 0; }));
  EXPECT_EQ(server.Requests("/a.png"), 2);
  EXPECT_TRUE(engine::Files::Exists(Path(link)));
}

TEST_F(SubscriptionImageLoaderTest, ATruncatedCacheFileIsDeletedAndDownloadedAgain) {
  server.Serve("/a.png", PictureServer::Png(4, 4));
  const std::string link = server.Url("/a.png");
  std::vector<uint8_t> half = PictureServer::Png(4, 4);
  // Half of a valid PNG keeps its correct beginning, so the decoder gets past the signature before
  // it runs out of data.
  half.resize(half.size() / 2);
  ASSERT_TRUE(engine::Files::WriteBytes(Path(link), half));
  engine::Log::ClearHistory();
  // The file exists, so this request is a read. It delivers none and does not fall back to a
  // download, which is why the server sees no request until the link is asked for again.
  auto d = Ask(link);
  ASSERT_TRUE(Settle([&] { return d->calls > 0; }));
  EXPECT_FALSE(d->picture);
  EXPECT_EQ(Lines("Could not read texture: "), 1);
  EXPECT_EQ(Lines("SubscriptionImageLoader: deleted the unreadable cache file " + Path(link)), 1);
  EXPECT_FALSE(engine::Files::Exists(Path(link)));
  EXPECT_EQ(server.Requests("/a.png"), 0);

  auto again = Ask(link);
  ASSERT_TRUE(Settle([&] { return again->calls > 0; }));
  ASSERT_TRUE(again->picture);
  EXPECT_EQ(server.Requests("/a.png"), 1);
  EXPECT_TRUE(SubscriptionImageLoader::GetCachedImage(link, FOLDER));
}

TEST_F(SubscriptionImageLoaderTest, PreloadFillsTheCacheOnceAndKeepsNoPicture) {
  server.Serve("/a.png", PictureServer::Png(4, 4));
  const std::string link = server.Url("/a.png");
  SubscriptionImageLoader::PreloadTexture(link, FOLDER);
  SubscriptionImageLoader::PreloadTexture(link, FOLDER);  // still waiting for its first frame: asks again
  ASSERT_TRUE(Settle([&] { return engine::Files::Exists(Path(link)); }));
  SubscriptionImageLoader::PreloadTexture(link, FOLDER);  // cached: nothing
  // The condition is true at once, so this only waits for the loader to become idle. A needless
  // request would have reached the server by then and raised the count above one.
  ASSERT_TRUE(Settle([] { return true; }));
  EXPECT_EQ(server.Requests("/a.png"), 1);
}

TEST_F(SubscriptionImageLoaderTest, EmptyLinkOrNoCallback) {
  auto d = Ask("");
  // Checked without running a frame, because an empty link is answered inside the call itself.
  EXPECT_EQ(d->calls, 1) << "at once";
  EXPECT_FALSE(d->picture);
  // Without a callback the function returns before it starts a routine, so the link is not listed.
  SubscriptionImageLoader::GetTextureAsync(server.Url("/a.png"), nullptr, FOLDER);
  EXPECT_TRUE(SubscriptionImageLoader::loading_images().empty());
  EXPECT_FALSE(SubscriptionImageLoader::GetCachedImage(server.Url("/none.png"), FOLDER));
}

// Seeded mutations of valid PNGs, truncations and random bytes as cache files: each reads as a picture
// within the bounds, or as none with one "Could not read texture" line and the bad file gone; nothing
// crashes (CI runs it under the sanitizers).
TEST_F(SubscriptionImageLoaderTest, FuzzedCacheFilesReadAsAPictureOrNoneWithOneLine) {
  // The fixed seed makes each run produce the same files, so the `i` printed with a failure leads
  // back to the same bytes.
  std::mt19937 rng(20260314);
  const std::vector<std::vector<uint8_t>> seeds = {PictureServer::Png(4, 4), PictureServer::Png(17, 3, {1, 2, 3, 4}),
                                                   PictureServer::Png(1, 1, {0, 0, 0, 0})};
  // The link only determines the cache file's name; `GetCachedImage` reads the disk and sends no
  // request.
  const std::string link = "https://pictures.invalid/fuzz.png";
  for (int i = 0; i < 600; ++i) {
    std::vector<uint8_t> bytes = seeds[i % seeds.size()];
    switch (i % 3) {
      case 0:
        // Overwrites one to eight bytes, where the same position may be hit twice or get its old
        // value back. Some of these files may therefore still decode, and both outcomes are
        // accepted below.
        for (int k = 0, n = 1 + static_cast<int>(rng() % 8); k < n; ++k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        break;
      case 1:
        // The remainder is below the current size, so the file is really shortened, down to
        // possibly nothing.
        bytes.resize(rng() % bytes.size());
        break;
      default:
        // Zero to 199 bytes of noise, unrelated to the seed picture.
        bytes.resize(rng() % 200);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    }
    ASSERT_TRUE(engine::Files::WriteBytes(Path(link), bytes));
    engine::Log::ClearHistory();
    Picture p = SubscriptionImageLoader::GetCachedImage(link, FOLDER);
    if (p) {
      EXPECT_LE(p->width(), SubscriptionImageLoader::MAX_PICTURE_DIMENSION) << i;
      // A picture that decodes must leave the log empty; a warning next to a delivered picture
      // would be wrong.
      EXPECT_EQ(engine::Log::History().size(), 0u) << i;
    } else {
      // Only the reading error is counted here, since the deletion writes a line of its own with a
      // different text.
      EXPECT_EQ(Lines("Could not read texture: "), 1) << i;
      EXPECT_FALSE(engine::Files::Exists(Path(link))) << i;
    }
  }
}

}  // namespace
}  // namespace Pipwick
