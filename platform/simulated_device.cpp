/*
 * Registers the Java classes that native bridges look up on the simulated device, and works out
 * the device's storage folder. Reading the player's static field leads to an activity, and that
 * activity's method leads to its context; both objects last as long as the registered player. A
 * flag can hide the activity, and a process reset shows it again.
 */
#include "platform/simulated_device.h"

#include <atomic>
#include <filesystem>

#include "engine/files.h"
#include "engine/process_state.h"
#include "platform/amazon_login/simulated_amazon_login.h"
#include "platform/android/java_interop.h"
#include "platform/pipwick_ads/simulated_ads_library.h"
#include "platform/pipwick_inappbrowser/simulated_browser_library.h"
#include "platform/pipwick_tools/simulated_tools_library.h"

namespace platform {
namespace {

using android::JavaArgs;
using android::JavaInstance;
using android::JavaValue;

std::atomic<bool> activity_available{true};

engine::ProcessState::Registrar reset("platform::SimulatedDevice", [] { activity_available = true; }, 100);

class Context : public JavaInstance {
 public:
  Context() : JavaInstance(SimulatedDevice::CONTEXT_CLASS) {}
};

class Activity : public JavaInstance {
 public:
  Activity() : JavaInstance(SimulatedDevice::ACTIVITY_CLASS), context_(std::make_shared<Context>()) {}
  JavaValue Call(const std::string& method, const JavaArgs& args) override {
    if (method == "getApplicationContext" && args.empty()) return context_;
    return JavaInstance::Call(method, args);
  }

 private:
  std::shared_ptr<Context> context_;
};

class EnginePlayer : public android::JavaClass {
 public:
  JavaValue GetStatic(const std::string& field) override {
    if (field != "currentActivity") return JavaClass::GetStatic(field);
    // The flag is read at each access, so a change also affects a player already registered. An
    // empty value is Java's null; the activity is kept, and the same object comes back when the
    // flag is set again.
    if (!activity_available) return {};
    return activity_;
  }

 private:
  std::shared_ptr<Activity> activity_ = std::make_shared<Activity>();
};

}  // namespace

void SimulatedDevice::InstallClasses() {
  android::JavaRuntime::RegisterClass(ENGINE_PLAYER_CLASS, std::make_shared<EnginePlayer>());
  SimulatedToolsLibrary::Install();
  SimulatedBrowserLibrary::Install();
  SimulatedAdsLibrary::Install();
  SimulatedAmazonLogin::Install();
}

void SimulatedDevice::SetActivityAvailable(bool available) { activity_available = available; }

std::string SimulatedDevice::Folder() {
  std::filesystem::path data(engine::Files::PersistentDataPath());
  // A path ending in a separator has no file name, and its parent is the same folder without the
  // separator. Dropping it first turns "/a/data/" into "/a/data", so the result is "/a/device" and
  // not "/a/data/device".
  if (!data.has_filename()) data = data.parent_path();
  return (data.parent_path() / "device").string();
}

}  // namespace platform
