/*
 * Runs NetworkManager in a loaded scene against a recording sink and compares the exact URLs, form
 * fields and bytes it hands over. The test itself ends a post by calling the sink's pending
 * callback, then steps a frame so the waiting routine can see the result. One case installs no
 * sink and expects the log line instead.
 */
#include "foundation/network_manager.h"

#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick {
namespace {

class NetworkManagerTest : public testing::FoundationFixture {
 protected:
  NetworkManager* Create() {
    LoadScene(R"({"objects": [{"name": "Net", "components": [{"type": "NetworkManager"}]}]})");
    return NetworkManager::instance();
  }
};

TEST_F(NetworkManagerTest, SendsATestReport) {
  auto sink = InstallSink();
  NetworkManager* net = Create();
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->ERROR_LOG_URI,
            "https://api.pipwick.invalid/v3/insert/temp_event?title=test&bundle_id=com.pipwick.app.pawlingshome.free");
  net->SendError("boot", "it's 100% broken");
  ASSERT_EQ(sink->gets.size(), 1u);
  EXPECT_EQ(sink->gets[0], net->ERROR_LOG_URI + "&param1=boot&param2=message&event_data=it%27s%20100%25%20broken");
}

TEST_F(NetworkManagerTest, UploadsTheSaveFile) {
  SavedData::Init();
  // The upload reads the file from disk, so the write must have finished first.
  WaitForWrites();
  auto sink = InstallSink();
  NetworkManager* net = Create();
  net->UploadSavedData();
  // No Step is needed here: the routine runs up to its first wait inside UploadSavedData.
  ASSERT_EQ(sink->posts.size(), 1u);
  EXPECT_EQ(sink->posts[0].url, net->ERROR_LOG_URI + "&param1=saved_data&param2=json_file");
  EXPECT_EQ(sink->posts[0].field, "event_data");
  EXPECT_EQ(sink->posts[0].fileName, "filedata");
  EXPECT_EQ(std::string(sink->posts[0].bytes.begin(), sink->posts[0].bytes.end()), Read("saved_data.json"));
  Step(3);
  EXPECT_FALSE(LogContains("Finished Uploading JSON")) << "waits for the request";
  sink->pending("");
  Step(1);
  EXPECT_TRUE(LogContains("Finished Uploading JSON"));
  net->UploadSavedData();
  // A non-empty text is a failed request, and the routine logs it unchanged.
  sink->pending("HTTP/1.1 500 Internal Server Error");
  Step(1);
  EXPECT_TRUE(LogContains("HTTP/1.1 500 Internal Server Error"));
}

TEST_F(NetworkManagerTest, WithoutAWebLayerNothingIsSent) {
  NetworkManager* net = Create();
  net->SendError("p", "m");
  net->UploadSavedData();
  Step(1);
  EXPECT_TRUE(LogContains("NetworkManager::UploadSavedData: no web-request layer"));
}

}  // namespace
}  // namespace Pipwick
