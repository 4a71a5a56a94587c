/*
 * Tests PipTools from its public calls down to the native side and back through its events. Most
 * tests run against a simulated tools library, whose answers Settle waits for; the ones that need
 * exact control over timing and order put in ScriptedBridge and deliver answers by hand through
 * OnReceiveNativeEvent. Whatever start-up has to see, such as services, a bridge or a missing
 * library, is prepared before Create adds the component. Callbacks write into locals of the test,
 * so a test waits for its answers before it checks them.
 */
#include "foundation/pip_tools.h"

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/cryptography/aes.h"
#include "foundation/foundation_components.h"
#include "foundation/pip_tools_android.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"
#include "engine/services.h"
#include "foundation/sdk_services.h"
#include "platform/pipwick_tools/simulated_tools_library.h"
#include "platform/simulated_device.h"

namespace Pipwick {
namespace {

using Cryptography::AES;
using platform::SimulatedToolsLibrary;

// A native side that answers only when the test says so, in any order.
class ScriptedBridge : public PipToolsIOS {
 public:
  // Returning true promises an answer, so PipTools keeps waiting until the test sends one or the
  // time-out passes. The tests count the recorded calls to learn when a request has gone out.
  bool GetValueAsync(const std::string& key, const std::string& defaultValue) override {
    calls.push_back("get " + key + " " + defaultValue);
    return true;
  }
  bool SetValueAsync(const std::string& key, const std::string& value) override {
    calls.push_back("set " + key + " " + value);
    return true;
  }
  bool SaveFileAsync(const std::string& key, const std::string&) override {
    calls.push_back("save " + key);
    return true;
  }
  // The inherited answer is false, which would tell callers that no asynchronous operation will be
  // answered.
  bool IsReady() const override { return true; }
  std::vector<std::string> calls;
};

// Shared helpers for creating the component, choosing the bridge and building native answers.
// RestartProcess, Step and the log checks come from outside this class.
class PipToolsTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterFoundationComponents();
  }
  // The name matters: start-up passes it to the native side as the target of its events, which the
  // first test checks.
  PipTools* Create(const std::string& name = "PipTools") {
    return engine::GameObject::Create(name)->AddComponent<PipTools>();
  }
  // Call it before Create, so that the component picks up this bridge. The returned pointer does
  // not own the bridge; it is valid only while the owner that took it from the factory keeps it.
  ScriptedBridge* UseScriptedBridge() {
    auto bridge = std::make_unique<ScriptedBridge>();
    ScriptedBridge* raw = bridge.get();
    // A lambda that captured the unique_ptr itself could not be copied, so the shared holder
    // carries it. The bridge can be taken once; a second call of the factory would return null.
    auto holder = std::make_shared<std::unique_ptr<IPipToolsNativeBridge>>(std::move(bridge));
    PipTools::BridgeFactory() = [holder] { return std::move(*holder); };
    return raw;
  }
  // Steps until the simulated library has answered and the answers have been worked through.
  bool Settle(const std::function<bool()>& done) {
    // The wait sits inside the condition, so done is checked only after the library has become
    // idle, on every pass.
    return StepUntil([&] {
      SimulatedToolsLibrary::WaitIdle();
      return done();
    }, 2000);
  }
  // Builds an answer as the native side sends it: JSON inside JSON. The inner object is dumped to
  // text and becomes the value of the outer one, so Reply("get", "K", "V") carries the text
  // {"key":"K","operation":"get","value":"V"} under the key receivedAsyncValue.
  static std::string Reply(const std::string& operation, const std::string& key,
                           const std::optional<std::string>& value) {
    nlohmann::json reply{{"operation", operation}, {"key", key}};
    // Without a value the field is left out altogether, which is a different case from an empty
    // text.
    if (value) reply["value"] = *value;
    return nlohmann::json{{"key", "receivedAsyncValue"}, {"value", reply.dump()}}.dump();
  }
  // Compares whole entries, so "setValue" does not count "setValueAsync".
  static int Count(const std::vector<std::string>& calls, const std::string& name) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }
};

TEST_F(PipToolsTest, StartUpSetsUpTheNativeSideOnceAndWaitsForTheConfiguration) {
  struct Accounts : IAccountState {
    void Init() override { ++inits; }
    int inits = 0;
  };
  struct Config : IAppConfigInfo {
    int State() const override { return state; }
    std::string ProductionAppId() const override { return "prod-7"; }
    std::string PrivacyPolicyLink() const override { return ""; }
    int Account() const override { return 0; }
    int state = 0;
  };
  auto accounts = std::make_shared<Accounts>();
  auto config = std::make_shared<Config>();
  engine::Services::Provide<IAccountState>(accounts);
  engine::Services::Provide<IAppConfigInfo>(config);
  // These references point into objects that the local shared pointers keep alive, so the test can
  // watch the counter and change the state after the services were handed over.
  const int& accountInits = accounts->inits;
  int& state = config->state;
  PipTools* tools = Create();
  EXPECT_EQ(PipTools::instance(), tools);
  EXPECT_EQ(accountInits, 1);
  auto seen = SimulatedToolsLibrary::Seen();
  EXPECT_TRUE(seen.initialized);
  EXPECT_EQ(seen.eventObjectName, "PipTools");
  EXPECT_EQ(seen.platformName, "android");
  // The state is still 0 here. The test walks through 0, 2 and 1, and only 1 may let the
  // production app id through.
  Step(5);
  state = 2;  // a failed load keeps it waiting
  Step(5);
  EXPECT_EQ(SimulatedToolsLibrary::Seen().productionAppId, "");
  state = 1;
  // One step is enough once the state is 1; the id is then read from the configuration and reaches
  // the library.
  Step();
  EXPECT_EQ(SimulatedToolsLibrary::Seen().productionAppId, "prod-7");

  // A second component must give way to the first: its object is gone after one step, and neither
  // the account state nor the native side is initialized again.
  PipTools* second = Create("AnotherPipTools");
  Step();
  EXPECT_EQ(PipTools::instance(), tools);
  EXPECT_EQ(engine::GameObject::Find("AnotherPipTools"), nullptr);
  EXPECT_EQ(accountInits, 1);
  EXPECT_EQ(Count(SimulatedToolsLibrary::Seen().calls, "init"), 1);
  (void)second;
}

TEST_F(PipToolsTest, DebugModeFollowsTheServiceSwitch) {
  SavedData::Init();
  // The switch is stored before the component exists, so that it is already on when start-up runs.
  SavedData::SetInt(SDKDebug::SwitchKey(SDKDebug::ServiceName::PipTools), 1);
  Create();
  Step();
  EXPECT_EQ(SDKDebug::activated_debug_services(), std::vector<SDKDebug::ServiceName>{SDKDebug::ServiceName::PipTools});
  EXPECT_TRUE(SimulatedToolsLibrary::Seen().debugMode);
}

TEST_F(PipToolsTest, AValueWrittenByAnotherAppIsReadAndOurWritesAreReadableByThem) {
  // Key and value are enciphered separately, as another app would store them. Looking an entry up
  // this way requires that enciphering the same key gives the same text each time.
  SimulatedToolsLibrary::PutShared(AES::Encrypt("user_id"), AES::Encrypt("player 42"));
  Create();
  std::optional<std::string> got, missing;
  PipTools::GetValueAsync("user_id", [&](const std::string& v) { got = v; }, "none");
  PipTools::GetValueAsync("user_name", [&](const std::string& v) { missing = v; }, "nobody");
  ASSERT_TRUE(Settle([&] { return got && missing; }));
  EXPECT_EQ(*got, "player 42");
  EXPECT_EQ(*missing, "nobody") << "the library answers the plain default, which does not decipher";

  std::optional<bool> stored;
  PipTools::SetValueAsync("user_email", "kid@example.com", [&](bool ok) { stored = ok; });
  ASSERT_TRUE(Settle([&] { return stored.has_value(); }));
  EXPECT_TRUE(*stored);
  // Reads the store directly, past PipTools, to prove that the entry lies under the enciphered key
  // and that its value deciphers to what was written.
  auto raw = SimulatedToolsLibrary::GetShared(AES::Encrypt("user_email"));
  ASSERT_TRUE(raw);
  EXPECT_EQ(AES::Decrypt(*raw), "kid@example.com");
  for (auto& [key, value] : SimulatedToolsLibrary::SharedEntries()) {
    EXPECT_EQ(key.find("user"), std::string::npos) << "keys are stored enciphered";
    EXPECT_EQ(value.find('@'), std::string::npos) << "values are stored enciphered";
  }

  RestartProcess();  // the device keeps the store across runs of the app
  Create();
  std::optional<std::string> again;
  // The default is empty, so the address can only come from the store and not from the fallback.
  PipTools::GetValueAsync("user_email", [&](const std::string& v) { again = v; }, "");
  ASSERT_TRUE(Settle([&] { return again.has_value(); }));
  EXPECT_EQ(*again, "kid@example.com");
}

TEST_F(PipToolsTest, OperationsOnOneKeyRunOneAfterAnother) {
  Create();
  std::vector<std::string> order;
  // Stays -1 if the first callback never runs, which the check for 1 at the end would then reveal.
  int setCallsAtFirstAnswer = -1;
  PipTools::SetValueAsync("coins", "1", [&](bool ok) {
    order.push_back(std::string("set 1 ") + (ok ? "ok" : "failed"));
    // Taken inside the first callback, because by the end of the test both writes have gone out
    // and the count no longer shows the order.
    setCallsAtFirstAnswer = Count(SimulatedToolsLibrary::Seen().calls, "setValueAsync");
  });
  PipTools::SetValueAsync("coins", "2", [&](bool ok) { order.push_back(std::string("set 2 ") + (ok ? "ok" : "failed")); });
  // The read waits behind both writes on the same key, so it must see "2", not "1" or "none".
  PipTools::GetValueAsync("coins", [&](const std::string& v) { order.push_back("get " + v); }, "none");
  ASSERT_TRUE(Settle([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"set 1 ok", "set 2 ok", "get 2"}));
  EXPECT_EQ(setCallsAtFirstAnswer, 1) << "the second write reaches the native side only after the first's answer";
}

TEST_F(PipToolsTest, GetsOnDifferentKeysRunSideBySideAndMatchTheirOwnAnswers) {
  ScriptedBridge* bridge = UseScriptedBridge();
  PipTools* tools = Create();
  std::string a, b;
  PipTools::GetValueAsync("a", [&](const std::string& v) { a = v; }, "da");
  PipTools::GetValueAsync("b", [&](const std::string& v) { b = v; }, "db");
  ASSERT_TRUE(StepUntil([&] { return bridge->calls.size() == 2; }, 200)) << "both requests are out at once";
  // The answers come in the reverse order of the requests. Matching by arrival would give a the
  // value of b; matching by key gives each its own.
  tools->OnReceiveNativeEvent(Reply("get", AES::Encrypt("b"), AES::Encrypt("value of b")));
  tools->OnReceiveNativeEvent(Reply("get", AES::Encrypt("a"), AES::Encrypt("value of a")));
  ASSERT_TRUE(StepUntil([&] { return !a.empty() && !b.empty(); }, 200));
  EXPECT_EQ(a, "value of a");
  EXPECT_EQ(b, "value of b");
}

TEST_F(PipToolsTest, AnswersWithoutAUsableValueGiveTheDefault) {
  ScriptedBridge* bridge = UseScriptedBridge();
  PipTools* tools = Create();
  struct Case {
    const char* key;
    std::optional<std::string> value;
  };
  // Three answers that arrive but hold nothing usable: no value field, a text that does not
  // decipher, and an empty text. Each case has its own key, so no case waits behind another.
  for (const Case& c : {Case{"no value", std::nullopt}, Case{"plain", std::string("plain text")},
                        Case{"empty", std::string()}}) {
    std::optional<std::string> got;
    // The call list keeps growing over the cases, so the wait compares with the count before this
    // request: 0, then 1, then 2. The answer is sent only once the request is out.
    size_t before = bridge->calls.size();
    PipTools::GetValueAsync(c.key, [&](const std::string& v) { got = v; }, "fallback");
    ASSERT_TRUE(StepUntil([&] { return bridge->calls.size() > before; }, 200));
    tools->OnReceiveNativeEvent(Reply("get", AES::Encrypt(c.key), c.value));
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }, 200)) << c.key;
    EXPECT_EQ(*got, "fallback") << c.key;
  }
}

TEST_F(PipToolsTest, FallbacksAnswerAtOnce) {
  bool answered = false;
  std::string value;
  // No component exists yet and no step follows, so the callback has to run inside the call
  // itself.
  PipTools::GetValueAsync(std::nullopt, [&](const std::string& v) { value = v; }, "dflt");
  EXPECT_EQ(value, "dflt") << "null key, no component";
  Create();
  value.clear();
  PipTools::GetValueAsync(std::nullopt, [&](const std::string& v) { value = v; }, "dflt");
  EXPECT_EQ(value, "dflt") << "null key answers in the same call";
  // The flag is inverted: it turns true only if the callback ran and reported false.
  PipTools::SetValueAsync(std::nullopt, "v", [&](bool ok) { answered = !ok; });
  EXPECT_TRUE(answered);
  PipTools::SetValueAsync(std::nullopt, "v", nullptr);  // no callback: nothing to call
}

TEST_F(PipToolsTest, WithoutTheNativeSideEveryOperationAnswersItsFallbackAtOnce) {
  // Two ways for set-up to fail: variant 0 has no Java library, variant 1 has no activity. Both
  // leave the Android bridge not ready, so the same answers are expected from both.
  for (int variant = 0; variant < 2; ++variant) {
    RestartProcess();
    if (variant == 0) {
      SimulatedToolsLibrary::Uninstall();
    } else {
      // Init returns at the missing activity before it asks for the bridge class, so this variant
      // has its own log line.
      platform::SimulatedDevice::SetActivityAvailable(false);
    }
    Create();
    std::vector<std::string> answers;
    PipTools::GetValueAsync("k", [&](const std::string& v) { answers.push_back("get " + v); }, "d");
    PipTools::SetValueAsync("k", "v", [&](bool ok) { answers.push_back(ok ? "set true" : "set false"); });
    PipTools::SaveFileAsync("f", "/nowhere", [&](bool ok) { answers.push_back(ok ? "save true" : "save false"); });
    PipTools::GetFilePathAsync("f", [&](const std::optional<std::string>& p) { answers.push_back(p ? *p : "path null"); });
    PipTools::RemoveFilePathAsync("f", [&] { answers.push_back("removed"); });
    // No step was made since the requests, so these answers came within the calls, in the order of
    // the calls. Waiting for the time-out instead would leave the list empty here.
    EXPECT_EQ(answers, (std::vector<std::string>{"get d", "set false", "save false", "path null", "removed"})) << variant;
    EXPECT_EQ(PipTools::GetValue("k", "d"), "d");
    EXPECT_FALSE(PipTools::ContainsDataInPackage("android.permission.INTERNET"));
    EXPECT_EQ(PipTools::GetFileData("f"), std::nullopt);
    PipTools::SetValue("k", "v");  // does nothing, throws nothing
    EXPECT_TRUE(LogContains(variant == 0 ? "java.lang.ClassNotFoundException"
                                         : "PipToolsAndroid::Init: there is no current activity"));
  }
}

TEST_F(PipToolsTest, NoAnswerWithinTheTimeOutFreesTheKeyAndALateAnswerIsDropped) {
  ScriptedBridge* bridge = UseScriptedBridge();
  PipTools* tools = Create();
  std::optional<bool> first, second;
  PipTools::SetValueAsync("k", "1", [&](bool ok) { first = ok; });
  PipTools::SetValueAsync("k", "2", [&](bool ok) { second = ok; });
  // Only the first write is out; the second waits because it uses the same key.
  ASSERT_TRUE(StepUntil([&] { return bridge->calls.size() == 1; }, 200));
  // With the time-out of 10 s this steps to 9.5 s, where nothing may have been answered yet. The
  // next second leads to 10.5 s, past the limit.
  StepSeconds(PipTools::ASYNC_REPLY_TIMEOUT - 0.5);
  EXPECT_FALSE(first.has_value());
  StepSeconds(1);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(*first);
  EXPECT_TRUE(LogContains("PipTools::SetValueAsync: no answer from the native tools within 10 s"));
  ASSERT_TRUE(StepUntil([&] { return bridge->calls.size() == 2; }, 200)) << "the second write goes out";
  // By now the second write is waiting for an answer with the same operation and key, so the text
  // of this answer cannot tell the two apart. PipTools has to remember that one answer is still
  // owed to the timed-out write and drop the first that arrives.
  tools->OnReceiveNativeEvent(Reply("set", AES::Encrypt("k"), "true"));  // the late answer to the first
  Step(5);
  EXPECT_FALSE(second.has_value()) << "the late answer is not the second write's";
  // The same text again: the owed answer has been used up, so this one belongs to the second
  // write.
  tools->OnReceiveNativeEvent(Reply("set", AES::Encrypt("k"), "true"));
  ASSERT_TRUE(StepUntil([&] { return second.has_value(); }, 200));
  EXPECT_TRUE(*second);
}

TEST_F(PipToolsTest, AFailedWriteAnswersFalse) {
  Create();
  // Replies still arrive, so the false results come from the answers of the library and not from
  // the time-out.
  SimulatedToolsLibrary::SetFaults({.failWrites = true, .dropReplies = false});
  std::string file = DataFolder() + "/picture.png";
  // The file really exists, so a missing source cannot be the reason why the save fails.
  engine::Files::WriteText(file, "png");
  std::optional<bool> set, saved;
  PipTools::SetValueAsync("k", "v", [&](bool ok) { set = ok; });
  PipTools::SaveFileAsync("pic", file, [&](bool ok) { saved = ok; });
  ASSERT_TRUE(Settle([&] { return set && saved; }));
  EXPECT_FALSE(*set);
  EXPECT_FALSE(*saved);
  EXPECT_FALSE(SimulatedToolsLibrary::GetShared(AES::Encrypt("k")));
}

TEST_F(PipToolsTest, NullValuesAndRemoval) {
  Create();
  std::optional<bool> stored;
  // The asynchronous write accepts null and stores an empty text, while the synchronous one below
  // refuses null and stores nothing.
  PipTools::SetValueAsync("k", std::nullopt, [&](bool ok) { stored = ok; });
  ASSERT_TRUE(Settle([&] { return stored.has_value(); }));
  EXPECT_TRUE(*stored);
  // Comparing with an empty text also proves that the entry exists; a missing entry would be an
  // empty optional and not equal.
  EXPECT_EQ(SimulatedToolsLibrary::GetShared(AES::Encrypt("k")), std::string()) << "stored as an empty text";

  PipTools::SetValue("sync", std::nullopt);
  EXPECT_TRUE(LogContains("PipTools::SetValue: the value is null; nothing is stored"));
  EXPECT_FALSE(SimulatedToolsLibrary::GetShared(AES::Encrypt("sync")));

  PipTools::SetValue("sync", "value");
  EXPECT_EQ(PipTools::GetValue("sync", "d"), "value");
  PipTools::RemoveValue("sync");
  EXPECT_FALSE(SimulatedToolsLibrary::GetShared(AES::Encrypt("sync"))) << "removal reaches the enciphered entry";
  EXPECT_EQ(PipTools::GetValue("sync", "d"), "d");
}

TEST_F(PipToolsTest, FilesAreKeptByKey) {
  Create();
  std::string file = DataFolder() + "/hat.png";
  engine::Files::WriteText(file, "hat picture");
  // A key that would climb two folders up if it were used as a path.
  const std::string key = "../../hat";
  std::optional<bool> saved;
  // The outer optional tells whether the callback ran, the inner one whether there is a path. A
  // plain optional could not tell "not answered yet" from "answered with no file".
  std::optional<std::optional<std::string>> path;
  bool removed = false;
  PipTools::SaveFileAsync(key, file, [&](bool ok) { saved = ok; });
  // Sent without waiting for the save. Operations on one key run in order, so once the path is
  // here the save has been answered too, and saved can be read below.
  PipTools::GetFilePathAsync(key, [&](const std::optional<std::string>& p) { path = p; });
  ASSERT_TRUE(Settle([&] { return path.has_value(); }));
  EXPECT_TRUE(*saved);
  ASSERT_TRUE(*path);
  std::string text;
  EXPECT_TRUE(engine::Files::ReadText(**path, text));
  EXPECT_EQ(text, "hat picture");
  EXPECT_EQ((*path)->find(".."), std::string::npos) << "the key does not choose the folder";
  // The synchronous read gives the path of the kept file, not its contents.
  EXPECT_EQ(PipTools::GetFileData(key), **path);

  PipTools::RemoveFilePathAsync(key, [&] { removed = true; });
  // Clears the earlier answer; otherwise the next wait could be satisfied by the old path.
  path.reset();
  PipTools::GetFilePathAsync(key, [&](const std::optional<std::string>& p) { path = p; });
  ASSERT_TRUE(Settle([&] { return removed && path.has_value(); }));
  EXPECT_FALSE(*path);
}

TEST_F(PipToolsTest, NativeEvents) {
  PipTools* tools = Create();
  std::string id;
  tools->OnReceiveNativeEvent(R"({"key":"receivedDeviceAppSetId","value":"dropped"})");  // no receiver yet
  // The event sent before this line must not be delivered late: the id checked below has to be the
  // one from the library.
  PipTools::onReceivedDeviceAppSetId() = [&](const std::string& v) { id = v; };
  SimulatedToolsLibrary::SetAppSetId("app-set-1234");
  PipTools::RequestDeviceId();
  ASSERT_TRUE(Settle([&] { return !id.empty(); }));
  EXPECT_EQ(id, "app-set-1234");

  // An empty text, an object without a key and a null key must all be passed over without
  // throwing.
  for (const char* ignored : {"", R"({"value":"x"})", R"({"key":null})"}) tools->OnReceiveNativeEvent(ignored);
  tools->OnReceiveNativeEvent(R"({"key":"somethingElse","value":"v"})");
  EXPECT_TRUE(LogContains("Event not registered. Received Key = somethingElse, Values = v."));
  // The key is known but the value is missing, which is reported differently from an unknown key.
  tools->OnReceiveNativeEvent(R"({"key":"receivedAsyncValue"})");
  EXPECT_TRUE(LogContains("Failed invoking 'receivedAsyncValue' event. Too few event arguments provided."));
  // The first text is broken at the outer level, the second only in the answer inside it. Each
  // level has its own log message, so both are checked.
  tools->OnReceiveNativeEvent("not json");
  tools->OnReceiveNativeEvent(R"({"key":"receivedAsyncValue","value":"not json"})");
  EXPECT_TRUE(LogContains("PipTools::OnReceiveNativeEvent: the event is not a JSON object"));
  EXPECT_TRUE(LogContains("PipTools::OnReceiveNativeEvent: the answer is not a JSON object"));
}

TEST_F(PipToolsTest, PassThroughOperations) {
  Create();
  // The declarations decide the two answers below: the listed permission is found, the other is
  // not.
  SimulatedToolsLibrary::SetPackageDeclarations({"android.permission.INTERNET"});
  EXPECT_TRUE(PipTools::ContainsDataInPackage("android.permission.INTERNET"));
  EXPECT_FALSE(PipTools::ContainsDataInPackage("android.permission.CAMERA"));
  PipTools::TrackSubscriptionInstall("https://track.example/install?id=1");
  PipTools::TrackSubscriptionClick("com.pipwick.other", "hub");
  auto seen = SimulatedToolsLibrary::Seen();
  EXPECT_EQ(seen.trackedInstalls, std::vector<std::string>{"https://track.example/install?id=1"});
  ASSERT_EQ(seen.trackedClicks.size(), 1u);
  EXPECT_EQ(seen.trackedClicks[0].second, "hub");
  EXPECT_EQ(PipTools::EncryptAES256("x"), "");
  EXPECT_EQ(PipTools::DecryptAES256("x"), "");
  EXPECT_EQ(PipToolsIOS().encryptAES256("x"), "");
  EXPECT_EQ(PipToolsDummy().GetValue("k", "d"), "");
  EXPECT_EQ(PipToolsIOS().GetValue("k", "d"), "d");
}

TEST_F(PipToolsTest, TheReadThatTellsAbsenceFromFailure) {
  using Status = PipTools::ReadStatus;
  SimulatedToolsLibrary::PutShared(AES::Encrypt("present"), AES::Encrypt("value"));
  // This entry exists but does not decipher, so the read must report Failed. Absent would wrongly
  // tell the caller that nothing is stored under the key.
  SimulatedToolsLibrary::PutShared(AES::Encrypt("garbled"), "not a cipher text");
  Create();
  struct Case {
    const char* key;
    SimulatedToolsLibrary::Faults faults;
    Status status;
    const char* value;
  };
  // The key "present" appears three times with the same stored value, so only the faults change
  // its result: Found without a fault, Failed when reads fail or replies are dropped. Absent is
  // kept for a read that worked and found no entry.
  for (const Case& c : std::initializer_list<Case>{
           {"present", {}, Status::Found, "value"},
           {"absent", {}, Status::Absent, ""},
           {"garbled", {}, Status::Failed, ""},
           {"present", {.failReads = true}, Status::Failed, ""},
           {"present", {.dropReplies = true}, Status::Failed, ""},
       }) {
    SimulatedToolsLibrary::SetFaults(c.faults);
    std::optional<std::pair<Status, std::string>> got;
    PipTools::ReadValueAsync(c.key, [&](Status s, const std::string& v) { got.emplace(s, v); });
    // With dropped replies nothing ever arrives, so here the callback runs only after PipTools
    // gives up waiting.
    ASSERT_TRUE(Settle([&] { return got.has_value(); })) << c.key;
    EXPECT_EQ(static_cast<int>(got->first), static_cast<int>(c.status)) << c.key;
    EXPECT_EQ(got->second, c.value) << c.key;
    // The older read keeps answering its default for everything but a found value.
    std::optional<std::string> plain;
    // Reads the same key under the same faults. For "garbled", ReadValueAsync gives Failed with an
    // empty text, while this call gives "dflt" and hides the reason.
    PipTools::GetValueAsync(c.key, [&](const std::string& v) { plain = v; }, "dflt");
    ASSERT_TRUE(Settle([&] { return plain.has_value(); })) << c.key;
    EXPECT_EQ(*plain, c.status == Status::Found ? std::string(c.value) : "dflt") << c.key;
  }
  // Clears the faults of the last case, so that Failed below can only be due to the null key.
  SimulatedToolsLibrary::SetFaults({});
  std::optional<Status> nullKey;
  PipTools::ReadValueAsync(std::nullopt, [&](Status s, const std::string&) { nullKey = s; });
  ASSERT_TRUE(nullKey.has_value()) << "a null key answers at once";
  EXPECT_EQ(static_cast<int>(*nullKey), static_cast<int>(Status::Failed));
}

}  // namespace
}  // namespace Pipwick
