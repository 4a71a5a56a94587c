/*
 * Runs the sink against scripted replies: one GET, then three uploads that meet a success, an HTTP
 * error and an unknown host. It compares the texts the callbacks get and the form that the first
 * upload sent.
 */
#include "foundation/web_event_insert_sink.h"

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"

namespace Pipwick {
namespace {

using engine::testing::ScriptedReply;

class WebEventInsertSinkTest : public engine::testing::EngineFixture {};

TEST_F(WebEventInsertSinkTest, GetsAreSentAndUploadsAnswerWhenTheyEnd) {
  WebEventInsertSink sink;
  Web().On("https://api.example.invalid/ok", ScriptedReply::Ok("{}"));
  Web().On("https://api.example.invalid/full", ScriptedReply::Status(507));
  sink.Get("https://api.example.invalid/ok?title=test&event_data=a%20b");

  std::vector<std::string> answers;
  sink.PostFile("https://api.example.invalid/ok", "event_data", "filedata", {'{', '}'},
                [&](const std::string& error) { answers.push_back("ok:" + error); });
  sink.PostFile("https://api.example.invalid/full", "event_data", "filedata", {'x'},
                [&](const std::string& error) { answers.push_back("full:" + error); });
  // No reply is scripted for this host, so the request fails without any HTTP status.
  sink.PostFile("https://offline.example.invalid/", "event_data", "filedata", {'x'},
                [&](const std::string& error) { answers.push_back("offline:" + error); });
  EXPECT_TRUE(answers.empty()) << "answers come on a later frame";
  Step();
  // After its label each answer holds the bare error text, so "ok:" with nothing behind it means
  // success.
  EXPECT_EQ(answers, (std::vector<std::string>{"ok:", "full:HTTP/1.1 507", "offline:Cannot resolve destination host"}));

  // Four is the GET plus the three uploads, the failed ones included. The assertion stops the test
  // before a shorter list is indexed.
  ASSERT_EQ(Web().requests().size(), 4u);
  EXPECT_EQ(Web().requests()[0].method, "GET");
  const auto& upload = Web().requests()[1];
  EXPECT_EQ(upload.bodyKind, engine::WebRequestData::Body::Multipart);
  ASSERT_EQ(upload.parts.size(), 1u);
  EXPECT_EQ(upload.parts[0].name, "event_data");
  EXPECT_EQ(upload.parts[0].fileName, "filedata");
  EXPECT_EQ(upload.parts[0].data, "{}");
}

}  // namespace
}  // namespace Pipwick
