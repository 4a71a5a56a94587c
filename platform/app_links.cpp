/*
 * Keeps the latest app link and an activation event in one process-wide state, and moves links
 * opened from other threads to the main thread before touching it.
 */
#include "platform/app_links.h"


#include "engine/process_state.h"
#include "engine/tasks.h"

namespace platform {
namespace {

struct State {
  std::string launchLink;
  engine::Event<const std::string&> activated;
};
State& TheState() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("platform::AppLinks", [] { TheState() = State{}; }, 100);

}  // namespace

const std::string& AppLinks::absoluteURL() { return TheState().launchLink; }

void AppLinks::SetLaunchLink(const std::string& url) { TheState().launchLink = url; }

engine::Event<const std::string&>& AppLinks::deepLinkActivated() { return TheState().activated; }

void AppLinks::Open(const std::string& url) {
  // The link is stored before the event is raised, so a handler that reads absoluteURL already
  // sees the new one.
  engine::MainThread::Post([url] {
    TheState().launchLink = url;
    TheState().activated.Invoke(url);
  });
}

}  // namespace platform
