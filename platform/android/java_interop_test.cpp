/*
 * Checks calls from C++ into Java through class, object and proxy wrappers, and the message queue
 * that brings news back to game objects. Simulated tools and browser libraries stand at the Java
 * end, so the tests can check returned values and the JavaException raised for a bad name or type.
 * The two ways back behave differently. A posted message waits for a later Step and runs on the
 * main thread, while a proxy's Invoke runs at once on the library's thread.
 */
#include "platform/android/java_interop.h"

#include <atomic>
#include <thread>

#include "engine/messages.h"
#include "engine/testing/engine_fixture.h"
#include "platform/pipwick_inappbrowser/simulated_browser_library.h"
#include "platform/pipwick_tools/simulated_tools_library.h"
#include "platform/simulated_device.h"

namespace platform::android {
namespace {

class JavaInteropTest : public engine::testing::EngineFixture {};

// Answers "Echo" messages by recording them with the frame they arrived on.
class Echo : public engine::Component, public engine::MessageReceiver {
 public:
  bool ReceiveMessage(const std::string& method, const std::string& argument) override {
    if (method != "Echo") return false;
    got.push_back(argument + "@" + std::to_string(engine::Time::frameCount()));
    mainThread = engine::MainThread::IsMainThread();
    return true;
  }
  std::vector<std::string> got;
  bool mainThread = false;
};

TEST_F(JavaInteropTest, StaticCallsThroughTheClassAndThroughTheInstance) {
  AndroidJavaClass player(SimulatedDevice::ENGINE_PLAYER_CLASS);
  auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  ASSERT_FALSE(activity.IsNull());
  auto context = activity.Call<AndroidJavaObject>("getApplicationContext");
  EXPECT_EQ(context.className(), SimulatedDevice::CONTEXT_CLASS);

  AndroidJavaClass tools(SimulatedToolsLibrary::BRIDGE_CLASS);
  // The activity wrapper is passed as a Java argument, so this also covers handing one wrapped
  // object to another library.
  auto bridge = tools.CallStatic<AndroidJavaObject>("getInstance", activity);
  ASSERT_FALSE(bridge.IsNull());
  // A static method can be called through an instance wrapper too. The read through the class
  // wrapper below uses an absent key and gets its default "d" back.
  bridge.CallStatic("setValue", "k", "v");
  EXPECT_EQ(bridge.CallStatic<std::string>("getValue", "k", "d"), "v");
  EXPECT_EQ(tools.CallStatic<std::string>("getValue", "missing", "d"), "d");
  // Reading into an optional keeps "no string" apart from an empty string.
  EXPECT_EQ(bridge.CallStatic<std::optional<std::string>>("getFileData", "none"), std::nullopt);
}

TEST_F(JavaInteropTest, MissingClassesMethodsAndFieldsThrowJavaExceptions) {
  EXPECT_THROW(AndroidJavaClass("com.example.Missing"), JavaException);
  AndroidJavaClass tools(SimulatedToolsLibrary::BRIDGE_CLASS);
  EXPECT_THROW(tools.CallStatic("noSuchMethod"), JavaException);
  EXPECT_THROW(tools.CallStatic("getValue", 3, "d"), JavaException) << "wrong argument type";
  AndroidJavaObject options(SimulatedBrowserLibrary::OPTIONS_CLASS);
  EXPECT_THROW(options.Set("no_field", true), JavaException);
  // The field exists but takes a boolean, as the next assignment shows, so text is refused by type
  // and not by name.
  EXPECT_THROW(options.Set("navigation_enabled", "yes"), JavaException);
  options.Set("navigation_enabled", true);
  EXPECT_TRUE(options.Get<bool>("navigation_enabled"));
  EXPECT_FALSE(options.Get<bool>("input_html_tags_enabled"));
  SimulatedToolsLibrary::Uninstall();
  // The same class name resolved earlier in this test, so the exception comes from the library
  // being uninstalled.
  EXPECT_THROW(AndroidJavaClass{SimulatedToolsLibrary::BRIDGE_CLASS}, JavaException);
}

TEST_F(JavaInteropTest, MessagesArriveOnTheMainThreadOnALaterFrame) {
  auto* go = engine::GameObject::Create("Receiver");
  auto* echo = go->AddComponent<Echo>();
  Step();
  // Joining before the next Post fixes the queue order: the thread's message is in before the main
  // thread's, which the expected list relies on.
  std::thread([] { engine::Messages::Post("Receiver", "Echo", "from a thread"); }).join();
  engine::Messages::Post("Receiver", "Echo", "from main");
  // Neither of these two can be delivered. They must not throw or hold up the others, and each
  // leaves its own log line, checked at the end.
  engine::Messages::Post("Nobody", "Echo", "lost");
  engine::Messages::Post("Receiver", "Other", "unknown");
  EXPECT_TRUE(echo->got.empty()) << "never at once";
  Step();
  // One Step ran before the posts and the second delivers them, so both texts carry frame 2.
  EXPECT_EQ(echo->got, (std::vector<std::string>{"from a thread@2", "from main@2"}));
  EXPECT_TRUE(echo->mainThread);
  EXPECT_TRUE(LogContains("SendMessage: object Nobody not found"));
  EXPECT_TRUE(LogContains("SendMessage Other has no receiver on Receiver"));
}

TEST_F(JavaInteropTest, ProxiesAreCalledFromTheLibrarysOwnThread) {
  struct Listener : AndroidJavaProxy {
    Listener() : AndroidJavaProxy(SimulatedBrowserLibrary::LISTENER_INTERFACE) {}
    // Runs on the library's thread, so it only stores what the test reads later. The empty
    // JavaValue answers a callback that returns nothing.
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
      if (method == "onBrowserJSCallback") {
        text = std::get<std::string>(args.at(0));
        offMain = !engine::MainThread::IsMainThread();
      }
      return {};
    }
    std::string text;
    std::atomic<bool> offMain{false};
  };
  auto listener = std::make_shared<Listener>();
  AndroidJavaClass browser(SimulatedBrowserLibrary::BRIDGE_CLASS);
  browser.CallStatic("setDelegate", listener);
  SimulatedBrowserLibrary::PageCallsBack("hello");
  // The callback comes from another thread, so the listener's fields are read only once the
  // library has gone idle.
  SimulatedBrowserLibrary::WaitIdle();
  EXPECT_EQ(listener->text, "hello");
  EXPECT_TRUE(listener->offMain);
}

}  // namespace
}  // namespace platform::android
