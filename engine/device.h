#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// How the device is held, as its motion sensor reports it (flat on a table reads `FaceUp`).
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

/// Facts about the device and the application. The host fills them from its options; tests set them.
struct DeviceFacts {
  std::string bundleIdentifier = "com.pipwick.app.pawlingshome.free";
  std::string version = "1.0.0";
  std::string platformName = "Android";   // as the engine names the platform
  std::string storePlatform = "android";  // as store and configuration addresses name it
  std::string deviceModel = "Headless Device";
  std::string deviceUniqueIdentifier = "headless-device-0001";
  std::string systemLanguage = "English";
  /// Name of the device culture in the platform's culture table (engine/culture.h); "" is the invariant one.
  std::string cultureName = "en-US";
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int screenWidth = 1920;
  int screenHeight = 1080;
  float dpi = 320;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  DeviceOrientation deviceOrientation = DeviceOrientation::LandscapeLeft;
  Rect safeArea{0, 0, 1920, 1080};
  std::vector<Rect> cutouts;
  int targetFrameRate = -1;
  bool isEditor = false;
};

/// The application's own facts and requests.
class Application {
 public:
  static DeviceFacts& Facts();
  static const std::string& identifier() { return Facts().bundleIdentifier; }
  static const std::string& version() { return Facts().version; }
  static const std::string& platform() { return Facts().platformName; }
  static const std::string& systemLanguage() { return Facts().systemLanguage; }
  static NetworkReachability internetReachability() { return Facts().internetReachability; }
  static int targetFrameRate() { return Facts().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { Facts().targetFrameRate = fps; }
  static bool isEditor() { return Facts().isEditor; }
  static bool isFocused();
  /// Asks the host to end the run after this frame.
  static void Quit();
  static bool QuitRequested();
  /// Addresses the application asked the system to open (tests and the host log read them).
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();
};

class SystemInfo {
 public:
  static const std::string& deviceModel() { return Application::Facts().deviceModel; }
  static const std::string& deviceUniqueIdentifier() { return Application::Facts().deviceUniqueIdentifier; }
};

class Screen {
 public:
  static int width() { return Application::Facts().screenWidth; }
  static int height() { return Application::Facts().screenHeight; }
  static float dpi() { return Application::Facts().dpi; }
  static ScreenOrientation orientation() { return Application::Facts().orientation; }
  static Rect safeArea() { return Application::Facts().safeArea; }
  static const std::vector<Rect>& cutouts() { return Application::Facts().cutouts; }
};

/// The device as it changes while the game runs: turned in the hand, its screen resized. Screen
/// rectangles are in pixels with the origin at the bottom left.
class Device {
 public:
  static DeviceOrientation orientation() { return Application::Facts().deviceOrientation; }
  /// The device is turned to `o`. Held upright in one of the four ways (portrait, upside down, landscape
  /// left or right) the screen turns with it: a quarter turn swaps its width and height, and the safe area
  /// and the cut-outs stay where they are on the glass, so they move on the screen. Flat or unknown, only
  /// the sensor reading changes.
  static void Turn(DeviceOrientation o);
  static void SetScreenSize(int width, int height);
  static void SetSafeArea(Rect safeArea);
  static void SetCutouts(std::vector<Rect> cutouts);
  /// A screen rectangle after the screen turned by `quarterTurns` quarters (the device turned the other
  /// way) on a screen of `width` x `height` before the turn.
  static Rect RotateRect(Rect r, int quarterTurns, int width, int height);
};

}  // namespace engine
