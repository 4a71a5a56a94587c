/*
 * Checks the web request layer on two backends: `HttpTest` uses the fixture's scripted one,
 * `HttpLoopbackTest` uses libcurl against a local HTTP server. Scripted tests register replies,
 * send, and step frames where they need a result, since the poll in a frame is what ends a
 * transfer; `Web()` also records what was sent and counts cancelled transfers. Loopback tests
 * register handlers, start the server and, where they await an answer, pump frames until it is
 * there, because a real transfer takes an unknown number of frames.
 */
#include "engine/http.h"

#include <gtest/gtest.h>

#include "engine/testing/engine_fixture.h"
#include "engine/testing/loopback_server.h"

namespace engine {
namespace {

using testing::ScriptedReply;
using Result = WebRequest::Result;

class HttpTest : public testing::EngineFixture {};

TEST_F(HttpTest, AnswerArrivesOnALaterFrameAndIsPolledOncePerFrame) {
  ScriptedReply reply = ScriptedReply::Ok("hello");
  // Three polls at one poll per frame: `Step(2)` leaves the request open and the next `Step` ends
  // it. Two polls per frame would already end it within `Step(2)`.
  reply.polls = 3;
  reply.headers = {{"Content-Type", "text/plain"}, {"X-Served-By", "script"}};
  // The scripted address is just the beginning of the one requested below, and that is enough for
  // the reply to be used.
  Web().On("https://api.example.invalid/", reply);

  auto request = WebRequest::Get("https://api.example.invalid/data?x=1");
  request->SetRequestHeader("Accept", "text/plain");
  request->Send();
  EXPECT_FALSE(request->isDone()) << "never done inside Send";
  Step(2);
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->result(), Result::InProgress);
  Step();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), Result::Success);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello");
  EXPECT_EQ(request->error(), "");
  // The reply spells the name `X-Served-By`, so this lookup works only if case is ignored.
  EXPECT_EQ(request->GetResponseHeader("x-served-by"), "script");
  EXPECT_EQ(request->GetResponseHeader("Missing"), "");
  ASSERT_EQ(Web().requests().size(), 1u);
  EXPECT_EQ(Web().requests()[0].method, "GET");
  // Comparing the whole list also shows that the layer adds no headers of its own to what the
  // backend gets.
  EXPECT_EQ(Web().requests()[0].headers, (HttpHeaders{{"Accept", "text/plain"}}));
}

TEST_F(HttpTest, HttpErrorsAndConnectionErrorsAreTold) {
  Web().On("https://api.example.invalid/missing", ScriptedReply::Status(404, "nothing here"));
  Web().On("https://api.example.invalid/broken", ScriptedReply::Status(503));
  auto missing = WebRequest::Get("https://api.example.invalid/missing");
  auto broken = WebRequest::Get("https://api.example.invalid/broken");
  // No reply is scripted for this host, so the backend reports a connection error and the status
  // stays 0.
  auto offline = WebRequest::Get("https://unscripted.example.invalid/");
  missing->Send();
  broken->Send();
  offline->Send();
  Step();
  EXPECT_EQ(missing->result(), Result::ProtocolError);
  EXPECT_EQ(missing->responseCode(), 404);
  // The reply holds a status and a body but no reason text, so "Not Found" has to come from the
  // number 404.
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->text(), "nothing here") << "the body of an HTTP error is kept";
  EXPECT_EQ(broken->error(), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(offline->result(), Result::ConnectionError);
  EXPECT_EQ(offline->responseCode(), 0);
  EXPECT_EQ(offline->error(), "Cannot resolve destination host");
}

TEST_F(HttpTest, AbortEndsTheRequestAtOnce) {
  // A hanging reply never ends by itself, so whatever ends the request below is the abort.
  Web().On("https://slow.example.invalid/", ScriptedReply::Hang());
  auto request = WebRequest::Get("https://slow.example.invalid/");
  request->Send();
  Step(3);
  EXPECT_FALSE(request->isDone());
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_EQ(request->error(), "Request aborted");
  // The abort must reach the backend as a `Cancel`, or the transfer would go on with no request
  // waiting for it.
  EXPECT_EQ(Web().cancelled(), 1);
  EXPECT_EQ(WebRequest::InFlight(), 0);
  // Further frames show that no later poll overwrites the result of the abort.
  Step(2);
  EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(HttpTest, TimeOutCountsRealSecondsFromSend) {
  Web().On("https://slow.example.invalid/", ScriptedReply::Hang());
  auto request = WebRequest::Get("https://slow.example.invalid/");
  request->SetTimeout(2);
  request->Send();
  // Stops one frame short of the two seconds, so the single `Step` after it reaches the limit. The
  // two checks together catch a time-out that comes too early or too late.
  StepSeconds(2 - FRAME);
  EXPECT_FALSE(request->isDone());
  Step();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_EQ(request->error(), "Request timeout");
  EXPECT_EQ(Web().cancelled(), 1);
}

TEST_F(HttpTest, FormsAreUrlEncodedUnlessTheyCarryFiles) {
  WebForm form;
  form.AddField("email", "kid+parent@example.invalid");
  form.AddField("name", "A B&C");
  auto post = WebRequest::Post("https://accounts.example.invalid/login", form);
  post->Send();
  // The form grows after `post` was made, yet the first recorded request keeps its two text
  // fields: a request takes its content from the form when it is made. The explicit length 4 keeps
  // the zero byte, at which a plain C string would end after two bytes.
  form.AddBinaryData("file", std::string("\x50\x4b\x00\x01", 4), "snap.zip", "application/zip");
  auto upload = WebRequest::Post("https://snapshots.example.invalid/upload", form);
  upload->Send();

  // No frame has been stepped: `Send` hands the request to the backend at once, so both are
  // already recorded.
  ASSERT_EQ(Web().requests().size(), 2u);
  const auto& p = Web().requests()[0];
  EXPECT_EQ(p.method, "POST");
  EXPECT_EQ(p.bodyKind, WebRequestData::Body::UrlEncoded);
  // In a form body a bare `+` reads as a space and `&` starts the next field, so they become `%2B`
  // and `%26`; the space is written `%20`.
  EXPECT_EQ(p.body, "email=kid%2Bparent%40example.invalid&name=A%20B%26C");
  const auto& u = Web().requests()[1];
  EXPECT_EQ(u.bodyKind, WebRequestData::Body::Multipart);
  // Text fields become parts too, in the order added: email, name, then the file at index 2.
  ASSERT_EQ(u.parts.size(), 3u);
  EXPECT_EQ(u.parts[2].fileName, "snap.zip");
  EXPECT_EQ(u.parts[2].data.size(), 4u);
}

TEST_F(HttpTest, ARequestWhoseHandleIsDroppedStillRunsToItsEnd) {
  Web().On("https://events.example.invalid/", ScriptedReply::Ok("ok"));
  // The only handle is a temporary that dies at the end of this statement, so the layer itself
  // must keep the request alive until it is done.
  WebRequest::Get("https://events.example.invalid/insert?x=1")->Send();
  EXPECT_EQ(WebRequest::InFlight(), 1);
  Step();
  EXPECT_EQ(WebRequest::InFlight(), 0);
}

TEST_F(HttpTest, AddressesAreEscapedWhereAUrlCannotCarryTheText) {
  WebRequest::Get("https://h.example.invalid/p?msg=a b&v=1,50&e=%20")->Send();
  // Only the raw space changes. The comma stays, and the existing `%20` is not escaped a second
  // time into `%2520`.
  EXPECT_EQ(Web().requests()[0].url, "https://h.example.invalid/p?msg=a%20b&v=1,50&e=%20");
}

TEST_F(HttpTest, HeaderTextWithLineBreaksIsNotSent) {
  auto request = WebRequest::Get("https://h.example.invalid/");
  // CR LF ends a header line in HTTP, so this value, written out as it is, would add a second
  // header `X-Evil`.
  request->SetRequestHeader("login-username", "kid\r\nX-Evil: 1");
  request->Send();
  // The whole header is left out rather than cut at the break, and the request itself still
  // starts.
  EXPECT_TRUE(Web().requests()[0].headers.empty());
  EXPECT_TRUE(LogContains("WebRequest: header login-username holds a line break"));
}

// The same layer on libcurl, against a real HTTP server on the loopback interface.
class HttpLoopbackTest : public testing::EngineFixture {
 protected:
  // The base set-up has to run first: the backend set last is the one `Send` uses, and these tests
  // need libcurl rather than the scripted one.
  void SetUp() override {
    EngineFixture::SetUp();
    WebRequest::SetBackend(WebRequest::MakeCurlBackend());
  }
  // Members are destroyed in reverse order, so this must stay declared before `server`. It is
  // atomic because the test thread sets it while a handler thread reads it.
  std::atomic<bool> release{false};  // outlives the server's handler threads
  testing::LoopbackServer server;
};

TEST_F(HttpLoopbackTest, GetCarriesQueryAndHeadersAndReadsTheAnswer) {
  std::string seenQuery, seenHeader;
  // The handler runs on a server thread and writes the captured strings before its answer goes
  // out; the test reads them only once the request is done.
  server.server().Get("/config.json", [&](const httplib::Request& req, httplib::Response& res) {
    seenQuery = req.get_param_value("lang") + "|" + req.get_param_value("msg");
    seenHeader = req.get_header_value("X-Client");
    res.set_header("X-Config-Version", "7");
    res.set_content("{\"ok\": true}", "application/json");
  });
  ASSERT_TRUE(server.Start());
  // The raw space is escaped for the wire and decoded by the server, so the handler sees `a b`
  // again.
  auto request = WebRequest::Get(server.BaseUrl() + "/config.json?lang=fr&msg=a b");
  request->SetRequestHeader("X-Client", "pawlings");
  request->Send();
  ASSERT_TRUE(testing::PumpFramesUntil([&] { return request->isDone(); }));
  EXPECT_EQ(request->result(), Result::Success) << request->error();
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "{\"ok\": true}");
  EXPECT_EQ(request->GetResponseHeader("x-config-version"), "7");
  EXPECT_EQ(seenQuery, "fr|a b");
  EXPECT_EQ(seenHeader, "pawlings");
}

TEST_F(HttpLoopbackTest, FormPostAndMultipartUpload) {
  std::string form, upload;
  server.server().Post("/login", [&](const httplib::Request& req, httplib::Response& res) {
    // The content type is recorded with the fields because the server decodes the body according
    // to it.
    form = req.get_header_value("Content-Type") + "|" + req.get_param_value("email") + "|" +
           req.get_param_value("name");
    res.set_content("{}", "application/json");
  });
  server.server().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
    auto file = req.get_file_value("file");
    upload = req.get_file_value("session").content + "|" + file.filename + "|" + file.content_type + "|" +
             std::to_string(file.content.size());
    res.set_content("stored", "text/plain");
  });
  ASSERT_TRUE(server.Start());

  WebForm fields;
  fields.AddField("email", "kid+parent@example.invalid");
  fields.AddField("name", "A B&C");
  auto post = WebRequest::Post(server.BaseUrl() + "/login", fields);
  post->Send();
  WebForm files;
  files.AddField("session", "s1");
  // The length is passed so that the zero byte does not end the string; the handler must report
  // the same 6 bytes.
  files.AddBinaryData("file", std::string("PK\0\1zip", 6), "snap.zip", "application/zip");
  auto put = WebRequest::PostMultipart(server.BaseUrl() + "/upload", files);
  put->Send();
  ASSERT_TRUE(testing::PumpFramesUntil([&] { return post->isDone() && put->isDone(); }));
  EXPECT_EQ(post->result(), Result::Success) << post->error();
  EXPECT_EQ(form, "application/x-www-form-urlencoded|kid+parent@example.invalid|A B&C");
  EXPECT_EQ(put->result(), Result::Success) << put->error();
  EXPECT_EQ(put->text(), "stored");
  EXPECT_EQ(upload, "s1|snap.zip|application/zip|6");
}

TEST_F(HttpLoopbackTest, HttpErrorAndRefusedConnection) {
  server.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("oops", "text/plain");
  });
  ASSERT_TRUE(server.Start());
  auto fail = WebRequest::Get(server.BaseUrl() + "/fail");
  fail->Send();
  // A port nobody listens on: a server that was bound and stopped again.
  int closedPort = 0;
  {
    // The port number is copied out because this server is gone at the closing brace. The request
    // must come after that, or it would get an HTTP answer instead of a refusal.
    testing::LoopbackServer gone;
    ASSERT_TRUE(gone.Start());
    closedPort = gone.port();
  }
  auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  refused->Send();
  ASSERT_TRUE(testing::PumpFramesUntil([&] { return fail->isDone() && refused->isDone(); }));
  EXPECT_EQ(fail->result(), Result::ProtocolError);
  EXPECT_EQ(fail->responseCode(), 500);
  EXPECT_EQ(fail->error(), "HTTP/1.1 500 Internal Server Error");
  EXPECT_EQ(fail->text(), "oops");
  EXPECT_EQ(refused->result(), Result::ConnectionError);
  // The text comes from the network side, so only its presence is checked.
  EXPECT_FALSE(refused->error().empty());
}

TEST_F(HttpLoopbackTest, AbortAndTimeOutOfAnUnansweredRequest) {
  server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    // Waits for `release`, but for no more than 5000 sleeps of at least 1 ms. That is about five
    // seconds, well past the one-second time-out under test, and still lets the handler end if the
    // flag is never set.
    for (int i = 0; i < 5000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    res.set_content("late", "text/plain");
  });
  ASSERT_TRUE(server.Start());
  auto aborted = WebRequest::Get(server.BaseUrl() + "/slow");
  auto timed = WebRequest::Get(server.BaseUrl() + "/slow");
  timed->SetTimeout(1);
  aborted->Send();
  timed->Send();
  // A few frames let both transfers get going, so the abort hits one that is under way.
  Step(4);
  aborted->Abort();
  EXPECT_EQ(aborted->error(), "Request aborted");
  // With the four frames before it, this takes `timed` past its one second.
  StepSeconds(1);
  EXPECT_TRUE(timed->isDone());
  EXPECT_EQ(timed->error(), "Request timeout");
  // Frees the handlers still waiting, so that the server need not sit out their full wait when it
  // shuts down.
  release = true;
}

// An answer larger than the caller takes ends as a connection error without its body, on the scripted
// backend and on libcurl alike; an answer of exactly the limit is taken.
TEST_F(HttpTest, AnAnswerPastTheSizeLimitIsAConnectionError) {
  // One byte over the limit of 10, while the next reply meets it exactly: 11 is refused and 10 is
  // taken.
  Web().On("https://api.example.invalid/big", ScriptedReply::Ok(std::string(11, 'x')));
  Web().On("https://api.example.invalid/fits", ScriptedReply::Ok(std::string(10, 'x')));
  auto big = WebRequest::Get("https://api.example.invalid/big");
  auto fits = WebRequest::Get("https://api.example.invalid/fits");
  big->SetMaxResponseBytes(10);
  fits->SetMaxResponseBytes(10);
  big->Send();
  fits->Send();
  Step();
  EXPECT_EQ(big->result(), Result::ConnectionError);
  EXPECT_EQ(big->error(), "Response too large");
  EXPECT_EQ(big->text(), "");
  EXPECT_EQ(fits->result(), Result::Success);
  EXPECT_EQ(fits->text().size(), 10u);
}

TEST_F(HttpLoopbackTest, AnAnswerPastTheSizeLimitIsStoppedOnTheWire) {
  server.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    // 262144 bytes against a limit of 1000, so the limit is passed long before the body ends.
    res.set_content(std::string(256 * 1024, 'x'), "text/plain");
  });
  ASSERT_TRUE(server.Start());
  auto big = WebRequest::Get(server.BaseUrl() + "/big");
  big->SetMaxResponseBytes(1000);
  big->Send();
  // The same address without a limit shows that the limit belongs to one request and that the
  // server does offer the full body.
  auto whole = WebRequest::Get(server.BaseUrl() + "/big");
  whole->Send();
  ASSERT_TRUE(testing::PumpFramesUntil([&] { return big->isDone() && whole->isDone(); }));
  EXPECT_EQ(big->result(), Result::ConnectionError);
  EXPECT_EQ(big->error(), "Response too large");
  EXPECT_EQ(big->text(), "");
  EXPECT_EQ(whole->text().size(), 256u * 1024) << "no limit: any size";
}

}  // namespace
}  // namespace engine
