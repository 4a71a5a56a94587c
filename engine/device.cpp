#include "engine/device.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {
namespace {
struct AppState {
  DeviceFacts facts;
  std::vector<std::string> opened;
};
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

void Application::OpenURL(const std::string& url) {
  State().opened.push_back(url);
  Log::Info("Application.OpenURL: " + url);
}

const std::vector<std::string>& Application::OpenedUrls() { return State().opened; }

}  // namespace engine
