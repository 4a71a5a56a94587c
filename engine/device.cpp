/*
 * Keeps the facts about the device and the addresses the application asked to open in one
 * process-wide record, while focus and quit requests live in the engine's state. Turning the
 * device translates the sensor's reading into quarter turns, then carries the safe area, the
 * cut-outs and the screen size along with it. The rectangles must be rotated with the size from
 * before the turn, so the size is swapped last.
 */
#include "engine/device.h"

#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {
namespace {
struct AppState {
  DeviceFacts facts;
  std::vector<std::string> opened;
};
// Created on first use, so code running during static initialisation can already call it. A reset
// assigns new contents to the same object, so a reference from Facts() stays valid and then shows
// the defaults.
AppState& State() {
  static AppState s;
  return s;
}
ProcessState::Registrar reset("engine::Application", [] { State() = AppState{}; }, 200);
}  // namespace

DeviceFacts& Application::Facts() { return State().facts; }
bool Application::isFocused() { return Engine::State().focused; }
void Application::Quit() { Engine::State().quitRequested = true; }
bool Application::QuitRequested() { return Engine::State().quitRequested; }

// The address is only recorded and logged here.
void Application::OpenURL(const std::string& url) {
  State().opened.push_back(url);
  Log::Info("Application.OpenURL: " + url);
}

const std::vector<std::string>& Application::OpenedUrls() { return State().opened; }

namespace {
// Quarter turns of the screen from portrait, in the order the screen passes through them when the device
// is turned one way: portrait, landscape left, upside down, landscape right.
int QuarterTurns(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait: return 0;
    case ScreenOrientation::LandscapeLeft: return 1;
    case ScreenOrientation::PortraitUpsideDown: return 2;
    case ScreenOrientation::LandscapeRight: return 3;
    // AutoRotation names no fixed position, so Turn gets a negative number and cannot count turns
    // from it.
    default: return -1;
  }
}
// Returns false for flat and unknown positions and leaves the output unset, so read it only after
// true.
bool Upright(DeviceOrientation o, ScreenOrientation& screen) {
  switch (o) {
    case DeviceOrientation::Portrait: screen = ScreenOrientation::Portrait; return true;
    case DeviceOrientation::PortraitUpsideDown: screen = ScreenOrientation::PortraitUpsideDown; return true;
    case DeviceOrientation::LandscapeLeft: screen = ScreenOrientation::LandscapeLeft; return true;
    case DeviceOrientation::LandscapeRight: screen = ScreenOrientation::LandscapeRight; return true;
    default: return false;
  }
}
}  // namespace

Rect Device::RotateRect(Rect r, int quarterTurns, int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  // Negative counts are brought into 0 to 3, so -1 becomes three quarters.
  for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) {
    // One quarter: what was at the top of the screen comes to its left edge.
    r = Rect{h - (r.y + r.height), r.x, r.height, r.width};
    // The next quarter starts from a screen whose sides have changed places.
    std::swap(w, h);
  }
  return r;
}

void Device::Turn(DeviceOrientation o) {
  auto& f = Application::Facts();
  f.deviceOrientation = o;
  ScreenOrientation screen;
  if (!Upright(o, screen)) return;
  int from = QuarterTurns(f.orientation);
  int to = QuarterTurns(screen);
  // Without a known starting position there is nothing to rotate by: the orientation is taken
  // over, and size and rectangles stay as they are.
  if (from < 0) {
    f.orientation = screen;
    return;
  }
  // From landscape right (3) to portrait (0) the difference is -3, which becomes one quarter.
  int turns = ((to - from) % 4 + 4) % 4;
  if (turns == 0) return;
  int w = f.screenWidth, h = f.screenHeight;
  f.safeArea = RotateRect(f.safeArea, turns, w, h);
  for (auto& c : f.cutouts) c = RotateRect(c, turns, w, h);
  if (turns % 2 == 1) std::swap(f.screenWidth, f.screenHeight);
  f.orientation = screen;
}

// Changes the size alone; the safe area and cut-outs keep their old values until they are set too.
void Device::SetScreenSize(int width, int height) {
  auto& f = Application::Facts();
  f.screenWidth = width;
  f.screenHeight = height;
}

void Device::SetSafeArea(Rect safeArea) { Application::Facts().safeArea = safeArea; }

void Device::SetCutouts(std::vector<Rect> cutouts) { Application::Facts().cutouts = std::move(cutouts); }

}  // namespace engine
